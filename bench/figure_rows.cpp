/*
 * Turns a text file of rows into Figure records, stopping at the first row that does not parse.
 * Each line is trimmed, has its braces replaced and is then cut at '|' into five fields, from
 * which the counters, run count, ratios and child commands are taken. The helpers report trouble
 * by returning false with a reason, to which the outer loop adds the path and line number.
 */
#include "bench/figure_rows.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

bool refused(std::string& failure, const std::string& why)
{
    failure = why;
    return false;
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    // getline gives no empty part after a final separator: "a;b;" makes two parts, and empty text
    // makes none. A row that ends in '|' therefore counts one field fewer.
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(trimmed(part));
    return parts;
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        all.push_back(word);
    return all;
}

// Every {word} replaced, {A|B} by A or, in a smoke run, B.
bool substituted(std::string& line, const Placeholders& words, bool smoke, std::string& failure)
{
    for (size_t open = line.find('{'); open != std::string::npos; open = line.find('{', open)) {
        const size_t close = line.find('}', open);
        if (close == std::string::npos)
            return refused(failure, "a '{' with no '}'");
        const std::string inside = line.substr(open + 1, close - open - 1);
        const size_t bar = inside.find('|');
        std::string value;
        // Both alternatives are literal text, not looked up: {20|1} gives 20, or 1 in a smoke run.
        if (bar != std::string::npos) {
            value = smoke ? inside.substr(bar + 1) : inside.substr(0, bar);
        } else if (auto found = words.find(inside); found != words.end()) {
            value = found->second;
        } else {
            return refused(failure, "no such placeholder {" + inside + "}");
        }
        line.replace(open, close - open + 1, value);
        // The search resumes after the inserted value, so braces inside a value are not expanded
        // again.
        open += value.size();
    }
    return true;
}

bool readRow(const std::string& line, Figure& figure, std::string& failure)
{
    const std::vector<std::string> fields = split(line, '|');
    if (fields.size() != 5)
        return refused(failure, "not five fields separated by '|'");
    figure.name = fields[0];
    figure.time = fields[1];
    const std::vector<std::string> runs = words(fields[2]);
    // atoi gives 0 for text that is not a number, which the check for fewer than one run then
    // refuses.
    figure.runs = runs.empty() ? 0 : std::atoi(runs[0].c_str());
    figure.warm = runs.size() == 2 && runs[1] == "warm";
    if (figure.name.empty() || figure.time.empty() || figure.runs < 1 || runs.size() > 2 ||
        (runs.size() == 2 && !figure.warm))
        return refused(failure, "a name, a time counter and 'RUNS [warm]' are needed");
    if (fields[3] != "-")
        for (const std::string& ratio : words(fields[3])) {
            const size_t equals = ratio.find('='), slash = ratio.find('/');
            if (equals == std::string::npos || slash == std::string::npos || slash < equals)
                return refused(failure, "the ratio '" + ratio + "' is not name=numerator/denominator");
            // For "x=ab/c" equals is 1 and slash is 4, so the numerator is the 4 - 1 - 1 = 2
            // characters "ab".
            figure.ratios.push_back(
                {ratio.substr(0, equals), ratio.substr(equals + 1, slash - equals - 1), ratio.substr(slash + 1)});
        }
    for (const std::string& child : split(fields[4], ';')) {
        Role role;
        std::vector<std::string> argv = words(child);
        // A first word ending in ':' is the role's prefix, not its program: "srv: prog 5" gives
        // prefix "srv" and argv "prog", "5".
        if (!argv.empty() && argv[0].back() == ':') {
            role.prefix = argv[0].substr(0, argv[0].size() - 1);
            argv.erase(argv.begin());
        }
        if (argv.empty())
            return refused(failure, "a child with no command");
        role.argv = argv;
        figure.roles.push_back(role);
    }
    return true;
}

}  // namespace

bool readFigures(const std::string& path, const Placeholders& words, bool smoke, std::vector<Figure>& figures,
                 std::string& failure)
{
    std::ifstream in(path);
    if (!in)
        return refused(failure, path + ": cannot be read");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Skipped lines count too, so the number in a message matches the file.
        ++number;
        line = trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        Figure figure;
        std::string wrong;
        // Substitution has to come first, since the '|' of an {A|B} would otherwise split a field.
        if (!substituted(line, words, smoke, wrong) || !readRow(line, figure, wrong))
            return refused(failure, path + ": line " + std::to_string(number) + ": " + wrong);
        // Rows are appended, and those read before a bad one stay in the caller's vector.
        figures.push_back(figure);
    }
    return true;
}
