#include "batch/option_checks.h"

std::string checkOptions(const Options& options, const char* windowless)
{
    if (windowless != nullptr && !options.batch())
        return std::string("--") + windowless + " needs --render or --ray";
    if (options.render == "-" && options.ray == "-")
        return "--render - and --ray - cannot both write to standard output";
    if (!options.render.empty() && options.render == options.ray)
        return "--render and --ray name the same file '" + options.ray + "'";
    return rangeProblem(options.range, options.frames, "--frames");
}
