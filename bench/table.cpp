/*
 * Turns rows into a Markdown table in two stages. printTable makes six text cells of each row,
 * taking the limit from goalText and the outcome from verdict, which relies on holds for the test
 * itself. printGrid then measures the columns and is the one function here that writes to the
 * stream.
 */
#include "bench/table.h"

#include <algorithm>
#include <cmath>

std::string formatValue(double value, const std::string& unit)
{
    char text[64];
    double size = std::fabs(value);
    // About three significant digits: 12.34 prints as 12.3 and 0.1234 as 0.123. The choice
    // precedes the rounding, so 99.96 prints as 100.0.
    int decimals = size >= 100.0 ? 0 : size >= 10.0 ? 1 : size >= 1.0 ? 2 : 3;
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    if (!unit.empty())
        result += " " + unit;
    return result;
}

std::string formatCount(double count)
{
    char text[64];
    std::snprintf(text, sizeof text, count == std::floor(count) ? "%.0f" : "%.1f", count);
    return text;
}

bool holds(const Row& row)
{
    switch (row.goal.kind) {
    case Goal::AT_MOST:
        return row.value <= row.goal.limit;
    case Goal::AT_LEAST:
        return row.value >= row.goal.limit;
    case Goal::NONE:
        break;
    }
    return true;
}

std::string verdict(const Row& row)
{
    // Must come before holds, which is true for a row without a goal.
    if (row.goal.kind == Goal::NONE)
        return "-";
    if (holds(row))
        return "holds";
    // The miss is a share of the limit, rounded up below so that a narrow one still shows: 1.31
    // against at most 1.3 is 0.77%, printed as 1%.
    double miss = row.goal.kind == Goal::AT_MOST ? row.value / row.goal.limit - 1.0
                                                 : 1.0 - row.value / row.goal.limit;
    char text[64];
    std::snprintf(text, sizeof text, "misses by %.0f%%", std::ceil(miss * 100.0));
    return text;
}

// Counts have no unit and are shown as counts.
static std::string goalValue(double value, const std::string& unit)
{
    return unit.empty() ? formatCount(value) : formatValue(value, unit);
}

static std::string goalText(const Goal& goal)
{
    switch (goal.kind) {
    case Goal::AT_MOST:
        return "<= " + goalValue(goal.limit, goal.unit);
    case Goal::AT_LEAST:
        return ">= " + goalValue(goal.limit, goal.unit);
    case Goal::NONE:
        break;
    }
    return "-";
}

void printGrid(FILE* out, const std::string& title, const std::vector<std::vector<std::string>>& cells)
{
    std::vector<size_t> width;
    for (const auto& line : cells) {
        width.resize(std::max(width.size(), line.size()), 0);
        for (size_t c = 0; c < line.size(); ++c)
            width[c] = std::max(width[c], line[c].size());
    }
    std::fprintf(out, "\n### %s\n\n", title.c_str());
    for (size_t l = 0; l < cells.size(); ++l) {
        std::fputs("|", out);
        for (size_t c = 0; c < width.size(); ++c) {
            // A line shorter than the widest one is filled with empty cells, so the columns stay
            // aligned.
            const std::string& cell = c < cells[l].size() ? cells[l][c] : std::string();
            std::fprintf(out, " %-*s |", int(width[c]), cell.c_str());
        }
        std::fputs("\n", out);
        if (l == 0) {
            std::fputs("|", out);
            // Two dashes more than the width cover the space on each side of a cell.
            for (size_t w : width)
                std::fprintf(out, "%s|", std::string(w + 2, '-').c_str());
            std::fputs("\n", out);
        }
    }
    std::fflush(out);
}

void printTable(FILE* out, const std::string& title, const std::vector<Row>& rows)
{
    std::vector<std::vector<std::string>> cells;
    cells.push_back({"figure", "measured", "reference", "checked", "goal", "verdict"});
    for (const Row& row : rows) {
        // Shown in the goal's unit to compare directly with the limit; row.measured may be in
        // another.
        std::string checked = row.goal.kind == Goal::NONE ? "-" : goalValue(row.value, row.goal.unit);
        cells.push_back({row.figure, row.measured, row.reference, checked, goalText(row.goal),
                         verdict(row)});
    }
    printGrid(out, title, cells);
}
