#include "batch/option_checks.h"

#include "export/picture_file.h"

#include "batch/output_clashes.h"

std::string checkOptions(const Options& options, const char* windowless)
{
    if (windowless != nullptr && !options.batch())
        return std::string("--") + windowless + " needs --render or --ray";
    if (options.render == "-" && options.ray == "-")
        return "--render - and --ray - cannot both write to standard output";
    if (options.background.transparent && !options.render.empty() && options.render != "-" &&
        !isPngName(options.render))
        return "--background transparent needs a PNG picture, and '" + options.render +
               "' is a BMP";
    if (!options.render.empty() && options.render == options.ray)
        return "--render and --ray name the same file '" + options.ray + "'";
    const std::string range = rangeProblem(options.range, options.frames, "--frames");
    if (!range.empty())
        return range;
    return outputClash(options);
}
