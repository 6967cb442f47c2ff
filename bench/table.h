// The benchmarks' report: one Markdown table per program, so a run can be
// pasted into docs/PERFORMANCE.md as it is printed.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// What a figure must achieve. The checked value is a ratio to the
// reference measured in the same run, or an absolute where no reference
// exists.
struct Goal {
    enum Kind { NONE, AT_MOST, AT_LEAST };
    Kind kind = NONE;
    double limit = 0.0;
    std::string unit;  // "x" for ratios

    static Goal atMost(double limit, const std::string& unit) { return {AT_MOST, limit, unit}; }
    static Goal atLeast(double limit, const std::string& unit) { return {AT_LEAST, limit, unit}; }
};

struct Row {
    std::string figure;
    std::string measured;
    std::string reference;
    double value = 0.0;  // what the goal checks, in the goal's unit
    Goal goal;
};

// "1.07 x", "4.2 ms": a number with the precision its size needs.
std::string formatValue(double value, const std::string& unit);

// A count: no decimals when it is whole, one otherwise.
std::string formatCount(double count);

// "holds", "misses by 12%", or "-" for a row without a goal.
std::string verdict(const Row& row);
bool holds(const Row& row);

void printTable(FILE* out, const std::string& title, const std::vector<Row>& rows);

// Any grid of text cells as a Markdown table; the first line is the header.
void printGrid(FILE* out, const std::string& title, const std::vector<std::vector<std::string>>& cells);
