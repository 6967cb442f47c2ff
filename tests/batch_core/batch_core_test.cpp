// The command line's core on its own: a program that links no toolkit
// (tests/CMakeLists.txt links it with modeler_batch_core alone), runs with
// no display, and draws the same bytes as the program does.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/command_line.h"

namespace {

// Gives an empty string for a file that can't be opened as well as for an empty one, so callers
// check for empty before they compare two files.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string scratchFolder()
{
    // mkdtemp writes the folder's name over the X's in place, so this has to be a writable array;
    // the return copies the name into a string before the array goes.
    char pattern[] = "/tmp/batch_core_XXXXXX";
    const char* made = mkdtemp(pattern);
    return made != nullptr ? made : "";
}

// The command line's own run of `arguments`, in this process.
int runHere(std::vector<std::string> arguments)
{
    // The name goes in before any pointer is taken, since an insertion can move the strings that
    // argv points into.
    arguments.insert(arguments.begin(), "modeler");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    Options options;
    std::ostringstream out, err;
    // The count leaves out the closing null: two arguments make four entries in argv and a count
    // of 3.
    const ParseOutcome parsed = parseCommandLine(int(argv.size()) - 1, argv.data(), options, out, err);
    if (parsed.exit)
        return parsed.exitCode;
    return runBatch(options);
}

// The program's run of `arguments`, in a process of its own.
int runProgram(const std::vector<std::string>& arguments)
{
    const char* program = std::getenv("MODELER_PROGRAM");
    if (program == nullptr)
        return -1;
    // The child inherits this process's environment, so a DISPLAY unset by the test is unset for
    // the program too.
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        // Reached only when execv fails; _exit ends the child without running the exit handlers or
        // flushing the buffers it copied from the test.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An exit status is 0 to 255, so -1 can't be mistaken for one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(BatchCoreWithoutToolkit, LoadsNoToolkitAndDrawsTheProgramsBytesWithNoDisplay)
{
    const std::string maps = fileBytes("/proc/self/maps");
    ASSERT_FALSE(maps.empty());
    EXPECT_EQ(maps.find("libfltk"), std::string::npos) << "the toolkit is loaded";
    // Nothing here may need an X server.
    unsetenv("DISPLAY");

    const char* source = std::getenv("MODELER_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string pose = std::string(source) + "/examples/wave.pos";
    const std::string animation = std::string(source) + "/examples/wave.anim";
    const std::string folder = scratchFolder();
    ASSERT_FALSE(folder.empty());
    // In options a leading '@' stands for the run's own path stem, and outputs are the endings
    // added to it: with stem /tmp/x/here1, "@-%d.png" becomes "/tmp/x/here1-%d.png" and "-2.png"
    // names its second frame.
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> outputs;
    };
    const Case cases[] = {
        {"a picture and its scene file", {"--pose", pose, "--fit", "--render", "@.png", "--ray", "@.ray"}, {".png", ".ray"}},
        {"the balls' frames, antialiased",
         {"--pose", pose, "--frames", "3", "--antialias", "2", "--render", "@-%d.png"},
         {"-1.png", "-2.png", "-3.png"}},
        {"keys on a turntable, wireframe",
         {"--animation", animation, "--turntable", "--frames", "2", "--mode", "wireframe", "--render", "@-%d.png"},
         {"-1.png", "-2.png"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string here = folder + "/here" + std::to_string(number);
        const std::string there = folder + "/there" + std::to_string(number);
        ++number;
        auto named = [&](const std::string& stem) {
            std::vector<std::string> options = c.options;
            for (std::string& option : options)
                if (option[0] == '@')
                    option = stem + option.substr(1);
            options.push_back("--quiet");
            return options;
        };
        ASSERT_EQ(runHere(named(here)), 0);
        ASSERT_EQ(runProgram(named(there)), 0);
        for (const std::string& output : c.outputs) {
            const std::string drawn = fileBytes(here + output);
            // Without this, a file missing from both runs would pass as two equal empty strings.
            EXPECT_FALSE(drawn.empty()) << here + output;
            // Compared inside EXPECT_TRUE so that a failure prints the file's name and not the
            // pictures' bytes.
            EXPECT_TRUE(drawn == fileBytes(there + output)) << here + output << " differs from the program's";
        }
    }
    EXPECT_EQ(std::system(("rm -rf " + folder).c_str()), 0);
}
