// The rows of bench/figures.txt as the figures process_bench runs: the
// children a run starts, the counter that is its time and the ratios
// between counters. The file's head says how a row is written.
#pragma once

#include <map>
#include <string>
#include <vector>

struct Role {
    std::string prefix;  // of its counters; empty for the figure's own child
    std::vector<std::string> argv;
};

// name = numerator / denominator; the numerator a counter or a number.
struct Ratio {
    std::string name, numerator, denominator;
};

struct Figure {
    std::string name;
    std::string time;  // the counter, in ms, that is the row's time
    int runs = 0;
    bool warm = false;  // one untimed run first, so all find the page cache warm
    std::vector<Ratio> ratios;
    std::vector<Role> roles;
};

// What each {word} of a command stands for.
using Placeholders = std::map<std::string, std::string>;

// Reads the rows of `path`, {A|B} as B in a smoke run. False on a row it
// cannot read, with `failure` naming the file, the line and what is wrong.
bool readFigures(const std::string& path, const Placeholders& words, bool smoke, std::vector<Figure>& figures,
                 std::string& failure);
