#include "batch/command_line.h"

#include <getopt.h>

#include <cstring>
#include <vector>

#include "text/file_formats.h"
#include "batch/animation_frames.h"
#include "batch/option_checks.h"
#include "batch/option_table.h"

namespace {

const char* const HINT = " (try 'modeler --help')";

// getopt's code of an option with no letter: past every character.
const int FIRST_LONG_CODE = 256;

// getopt's table and short-option string, made from the option rules.
struct GetoptTable {
    std::vector<option> longOptions;
    std::string shortOptions = ":";  // ':' reports a missing value apart
};

GetoptTable makeGetoptTable()
{
    GetoptTable table;
    for (int i = 0; i < NUM_OPTION_RULES; ++i) {
        const OptionRule& rule = OPTION_RULES[i];
        const int code = rule.letter != 0 ? rule.letter : FIRST_LONG_CODE + i;
        table.longOptions.push_back(
            {rule.name, rule.takesValue ? required_argument : no_argument, nullptr, code});
        if (rule.letter != 0) {
            table.shortOptions += rule.letter;
            if (rule.takesValue)
                table.shortOptions += ':';
        }
    }
    table.longOptions.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// The rule getopt's code names; null for an unknown option.
const OptionRule* ruleOf(int code)
{
    if (code >= FIRST_LONG_CODE && code < FIRST_LONG_CODE + NUM_OPTION_RULES)
        return &OPTION_RULES[code - FIRST_LONG_CODE];
    for (int i = 0; i < NUM_OPTION_RULES; ++i)
        if (OPTION_RULES[i].letter != 0 && OPTION_RULES[i].letter == code)
            return &OPTION_RULES[i];
    return nullptr;
}

ParseOutcome usageError(std::ostream& err, const std::string& what)
{
    err << "modeler: " << what << HINT << '\n';
    return {true, USAGE_ERROR};
}

// The line for what getopt could not read: an option it does not know,
// or one missing its value.
std::string unreadOption(int code, char** argv)
{
    const char* typed = argv[optind - 1];
    if (code == ':')
        return std::string("option '") + typed + "' needs a value";
    // A letter inside a cluster such as -xq is named alone.
    if (optopt != 0 && optopt < FIRST_LONG_CODE && std::strncmp(typed, "--", 2) != 0)
        return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
    return std::string("unknown option '") + typed + "'";
}

}  // namespace

ParseOutcome parseCommandLine(int argc, char** argv, Options& options, std::ostream& out,
                              std::ostream& err)
{
    const GetoptTable table = makeGetoptTable();
    // getopt keeps its place in globals: 0 starts it afresh, and its own
    // messages are replaced by the one line below.
    optind = 0;
    opterr = 0;
    // The first option given that only a run without a window takes.
    const char* windowless = nullptr;
    int code;
    while ((code = getopt_long(argc, argv, table.shortOptions.c_str(), table.longOptions.data(),
                               nullptr)) != -1) {
        const OptionRule* rule = ruleOf(code);
        if (rule == nullptr)
            return usageError(err, unreadOption(code, argv));
        if (rule->end == SHOWS_HELP) {
            out << usageText();
            return {true, 0};
        }
        if (rule->end == SHOWS_VERSION) {
            out << versionLine() << '\n';
            return {true, 0};
        }
        if (rule->windowless && windowless == nullptr)
            windowless = rule->name;
        const std::string problem = rule->read(rule->name, optarg, options);
        if (!problem.empty())
            return usageError(err, problem);
    }
    if (optind < argc) {
        if (argc - optind > 1)
            return usageError(err, "more than one position file given");
        // A FILE.anim is an animation, as --animation names it.
        if (namesFileOf(FileKind::ANIMATION, argv[optind]) && options.animation.empty() && options.pose.empty())
            options.animation = argv[optind];
        else if (!options.pose.empty())
            return usageError(err, "more than one position file given");
        else
            options.pose = argv[optind];
    }
    // An animation file's length is needed by the checks of the frames.
    std::string problem = animationProblem(options);
    if (!problem.empty())
        return usageError(err, problem);
    if (!options.animation.empty() && options.batch()) {
        std::string refusal;
        if (!readAnimationFrames(options, refusal)) {
            err << "modeler: " << refusal << '\n';
            return {true, UNREADABLE_FILE};
        }
    }
    problem = checkOptions(options, windowless);
    if (!problem.empty())
        return usageError(err, problem);
    return {false, 0};
}
