// The options the command line takes, one row each. getopt's table and
// the check that a windowless option comes with an output are made from
// these rows, so a new option is one row and one reader (and its lines in
// --help and the manual page).
#pragma once

#include <string>

#include "batch/options.h"

// What reading an option does beyond storing its value.
enum OptionEnd { KEEPS_READING, SHOWS_HELP, SHOWS_VERSION };

struct OptionRule {
    const char* name;  // the long name, without its dashes
    char letter;       // the one-letter form, or 0
    bool takesValue;
    bool windowless;   // only a run with --render, --ray or --gltf takes it
    OptionEnd end;
    // Stores the value in `options`; returns the line that says what is
    // wrong with it (without the hint to --help), or an empty string.
    // Null for --help and --version.
    std::string (*read)(const char* name, const char* value, Options& options);
};

extern const OptionRule OPTION_RULES[];
extern const int NUM_OPTION_RULES;

// The line for a value an option does not take: "bad value 'V' for --NAME: EXPECTED".
std::string badValue(const char* name, const char* value, const char* expected);
