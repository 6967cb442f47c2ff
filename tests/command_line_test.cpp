// The argument reader and the frame names, without starting the program.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "batch/command_line.h"
#include "batch/frame_pattern.h"
#include "batch/option_table.h"
#include "tests/support/test_files.h"

namespace {

// Holds what one call of parse leaves behind. The two streams are kept apart so that a test can
// tell text meant for standard output, such as the help, from a complaint on standard error.
struct Parsed {
    ParseOutcome outcome;
    Options options;
    std::string out;
    std::string err;
};

// Stands in for main: it builds an argc and argv from plain strings and runs parseCommandLine on
// them with string streams in place of the real ones. The vector is taken by value because it is
// changed here and its strings are handed on as writable characters.
Parsed parse(std::vector<std::string> arguments)
{
    // The program name fills argv[0], so a test lists only what a user types after it. This has to
    // come before the pointers below are collected, since inserting moves the strings and would
    // leave earlier pointers dangling.
    arguments.insert(arguments.begin(), "modeler");
    std::vector<char*> argv;
    // By reference, because a pointer into a loop copy would be dead after its turn. An empty
    // argument works too: element 0 of an empty string is its terminating null, which the case of
    // --ray with an empty value needs.
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    // The language promises main a null at argv[argc], and this gives parseCommandLine the same.
    // The count passed below comes from arguments, not argv, so the null is not counted as an
    // argument.
    argv.push_back(nullptr);
    // Options start fresh with each call, so nothing from one command line carries over into the
    // next one a test parses.
    Parsed parsed;
    std::ostringstream out;
    std::ostringstream err;
    parsed.outcome = parseCommandLine(static_cast<int>(arguments.size()), argv.data(),
                                      parsed.options, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

TEST(CommandLineTest, NoArgumentsStartTheWindowsAsBefore)
{
    // With no arguments argc is 1, the program name alone. No output is asked for, so batch()
    // stays false and the caller is not told to exit.
    Parsed parsed = parse({});
    EXPECT_FALSE(parsed.outcome.exit);
    EXPECT_FALSE(parsed.options.batch());
    EXPECT_TRUE(parsed.options.pose.empty());
    EXPECT_EQ(parsed.err, "");
}

TEST(CommandLineTest, ReadsEveryOptionInBothLongForms)
{
    // Mixes "--name=value" with "--name value" in one command line, so neither form may swallow or
    // skip the argument that follows it. The capitals in x.PNG show that the ending is accepted in
    // either case while the name is kept as typed.
    Parsed parsed = parse({"--pose=a.pos", "--render", "x.PNG", "--ray=x.ray", "--size", "1920x1080",
                           "--quality", "poor", "--mode=wireframe", "--frames", "400"});
    // An assertion rather than an expectation: after a refusal the options mean nothing, and the
    // message printed here says why the line was refused.
    ASSERT_FALSE(parsed.outcome.exit) << parsed.err;
    EXPECT_EQ(parsed.options.pose, "a.pos");
    EXPECT_EQ(parsed.options.render, "x.PNG");
    EXPECT_EQ(parsed.options.ray, "x.ray");
    EXPECT_EQ(parsed.options.width, 1920);
    EXPECT_EQ(parsed.options.height, 1080);
    EXPECT_EQ(parsed.options.quality, POOR);
    EXPECT_EQ(parsed.options.mode, WIREFRAME);
    EXPECT_EQ(parsed.options.frames, 400);

    // The range is parsed apart from the shard below because --shard and --first are refused
    // together.
    Parsed range = parse({"--ray=r%d.ray", "--frames=9", "--first=2", "--last", "7"});
    ASSERT_FALSE(range.outcome.exit) << range.err;
    EXPECT_EQ(range.options.range.first, 2);
    EXPECT_EQ(range.options.range.last, 7);
    // A shard is written index/count and the index counts from 1, so 3/8 is stored as 3 and 8 with
    // nothing subtracted.
    Parsed shard = parse({"--ray=r%d.ray", "--frames=9", "--shard", "3/8"});
    ASSERT_FALSE(shard.outcome.exit) << shard.err;
    EXPECT_EQ(shard.options.range.shardIndex, 3);
    EXPECT_EQ(shard.options.range.shardCount, 8);

    // A lone "-" is accepted for --render although it has no picture ending. The colour mixes
    // upper and lower case hex digits: A0, b1 and C2 must come out as 160, 177 and 194.
    Parsed picture = parse({"--render=-", "--antialias", "3", "--background", "#A0b1C2"});
    ASSERT_FALSE(picture.outcome.exit) << picture.err;
    EXPECT_EQ(picture.options.antialias, 3);
    EXPECT_FALSE(picture.options.background.transparent);
    EXPECT_EQ(picture.options.background.red, 0xa0);
    EXPECT_EQ(picture.options.background.green, 0xb1);
    EXPECT_EQ(picture.options.background.blue, 0xc2);
    // Unlike --first and --last, --only may be combined with --shard, so both appear here along
    // with the switches that take no value.
    Parsed farm = parse({"--render=f-%d.png", "--frames", "12", "--only", "2,4-6", "--shard", "2/2",
                         "--progress", "openjd", "--claim", "--quiet"});
    ASSERT_FALSE(farm.outcome.exit) << farm.err;
    // The list is kept as ranges, not as single frames: "2,4-6" gives two entries, the frame 2 and
    // the range ending at 6, although it names four frames.
    EXPECT_EQ(farm.options.range.only.size(), 2u);
    EXPECT_EQ(farm.options.range.only[1].last, 6);
    EXPECT_EQ(farm.options.range.shardIndex, 2);
    EXPECT_TRUE(farm.options.claim);
    EXPECT_EQ(farm.options.progress, ProgressFormat::OPENJD);
    EXPECT_TRUE(farm.options.quiet);
    // Each word is paired with the value it must select. The pairs need one common type for the
    // braced list, which they have because make_pair turns each literal into a const char pointer.
    for (const auto& format : {std::make_pair("lines", ProgressFormat::LINES),
                               std::make_pair("percent", ProgressFormat::PERCENT),
                               std::make_pair("none", ProgressFormat::NONE)}) {
        Parsed progress = parse({"--ray=r.ray", "--progress", format.first});
        ASSERT_FALSE(progress.outcome.exit) << progress.err;
        EXPECT_EQ(progress.options.progress, format.second) << format.first;
    }
    // Without --progress the choice is the terminal bar, which is not among the three words tried
    // above.
    EXPECT_EQ(parse({"--ray=r.ray"}).options.progress, ProgressFormat::TERMINAL_BAR);

    // Uses -o, the short form of --render. The ending in capitals must still count as a PNG here,
    // since a transparent background is refused for a BMP.
    Parsed transparent = parse({"-o", "a.PNG", "--background=transparent"});
    ASSERT_FALSE(transparent.outcome.exit) << transparent.err;
    EXPECT_TRUE(transparent.options.background.transparent);

    // A word without an option in front of it is the position file, the same field that --pose
    // fills. The closing "--" with nothing after it is accepted and adds no argument of its own.
    Parsed positional = parse({"--render", "a.bmp", "b.pos", "--", });
    ASSERT_FALSE(positional.outcome.exit) << positional.err;
    EXPECT_EQ(positional.options.pose, "b.pos");
    // The largest count an int holds is still a count.
    Parsed largest = parse({"--render", "a-%d.bmp", "--frames", "2147483647"});
    ASSERT_FALSE(largest.outcome.exit) << largest.err;
    EXPECT_EQ(largest.options.frames, INT_MAX);
}

TEST(CommandLineTest, ReadsTheCameraOptions)
{
    // The value of --camera begins with a minus sign and stands as a separate argument, so it must
    // be read as a value and not as an unknown option. Its order is azimuth, elevation, distance.
    // Giving --camera, --view and --fit together is allowed.
    Parsed parsed = parse({"--render", "a.png", "--camera", "-90,12.5,30", "--view", "top", "--fit"});
    ASSERT_FALSE(parsed.outcome.exit) << parsed.err;
    const CameraOption& camera = parsed.options.camera;
    EXPECT_TRUE(camera.given);
    EXPECT_EQ(camera.azimuth, -90);
    EXPECT_EQ(camera.elevation, 12.5);
    EXPECT_EQ(camera.distance, 30);
    // Three numbers leave the look-at point open, and lookAtGiven is how later code can tell that
    // from a look-at point of 0,0,0.
    EXPECT_FALSE(camera.lookAtGiven);
    EXPECT_TRUE(parsed.options.viewGiven);
    EXPECT_EQ(parsed.options.view, TOP_VIEW);
    EXPECT_TRUE(parsed.options.fit);

    // Six numbers add the look-at point after the distance. The distance is written 1e1 to show
    // that exponents are read, giving 10. The comparisons can be exact because 10 and -2.5 have
    // exact binary forms.
    Parsed lookAt = parse({"--ray", "a.ray", "--camera=0,0,1e1,1,-2.5,3"});
    ASSERT_FALSE(lookAt.outcome.exit) << lookAt.err;
    EXPECT_TRUE(lookAt.options.camera.lookAtGiven);
    EXPECT_EQ(lookAt.options.camera.distance, 10);
    EXPECT_EQ(lookAt.options.camera.lookAt[1], -2.5);
    EXPECT_FALSE(lookAt.options.fit);
    EXPECT_FALSE(lookAt.options.viewGiven);
}

TEST(CommandLineTest, HelpAndVersionPrintOnStandardOutputAndExitZero)
{
    for (const char* option : {"--help", "-h"}) {
        // The unknown option stands first and is refused before the help option is reached. In the
        // reversed order below, the help option ends the reading, so --bogus draws no complaint.
        Parsed parsed = parse({"--bogus-after-help-is-never-read", option});
        EXPECT_EQ(parsed.outcome.exitCode, USAGE_ERROR) << "options are read in order";
        parsed = parse({option, "--bogus"});
        EXPECT_TRUE(parsed.outcome.exit);
        EXPECT_EQ(parsed.outcome.exitCode, 0);
        EXPECT_EQ(parsed.out, usageText());
        EXPECT_EQ(parsed.err, "");
    }
    Parsed parsed = parse({"--version"});
    EXPECT_TRUE(parsed.outcome.exit);
    EXPECT_EQ(parsed.outcome.exitCode, 0);
    EXPECT_EQ(parsed.out, "modeler (TORVEL Modeler) 1.0.0\n");
}

// Runs many faulty command lines through parse and holds the refusals to one shape: exit code
// USAGE_ERROR, nothing on standard output, and a single line on standard error that starts with
// the program name, names the culprit and points to the help.
TEST(CommandLineTest, ABadOptionOrValueIsOneLineNamingItAndExitsTwo)
{
    // Some numbers are picked for how they would wrap. 2147483648 is one more than a 32-bit int
    // holds, and 4294967297 is 2^32 + 1, which cut to 32 bits becomes 1: a height, first frame or
    // shard count that would pass as valid. They are refused only if the range is checked before
    // the value is narrowed.
    const struct {
        std::vector<std::string> arguments;
        // A fragment that must occur somewhere in the message, not the whole of it. A bad value is
        // quoted as typed, followed by its option. Grouped letters are named singly, so "-qx" must
        // be reported as '-x'.
        const char* named;
    } cases[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"-x"}, "'-x'"},
        {{"-qx"}, "'-x'"},
        {{"--render"}, "'--render' needs a value"},
        {{"--render", "a.jpg"}, "'a.jpg' for --render"},
        {{"--render", ".mp4"}, "'.mp4' for --render"},
        {{"--render", "a.mp4", "--fps", "0"}, "'0' for --fps"},
        {{"--render", "a.mp4", "--fps", "241"}, "'241' for --fps"},
        {{"--render", "a.mp4", "--fps", "29.97"}, "'29.97' for --fps"},
        {{"--render", "a.png", "--fps", "30"}, "--fps is a video's rate"},
        {{"--ray", "a.ray", "--fps", "30"}, "--fps is a video's rate"},
        {{"--render", ".png"}, "'.png' for --render"},
        {{"--ray", ""}, "'' for --ray"},
        {{"--render", "a.png", "--size", "10x"}, "'10x' for --size"},
        {{"--render", "a.png", "--size", "x10"}, "'x10' for --size"},
        {{"--render", "a.png", "--size", "10x10x10"}, "'10x10x10' for --size"},
        {{"--render", "a.png", "--size", " 10x10"}, "' 10x10' for --size"},
        {{"--render", "a.png", "--quality", "HIGH"}, "'HIGH' for --quality"},
        {{"--render", "a.png", "--mode", "flat-shaded"}, "'flat-shaded' for --mode"},
        {{"--render", "a-%d.png", "--frames", "0"}, "'0' for --frames"},
        {{"--render", "a-%d.png", "--frames", "-5"}, "'-5' for --frames"},
        {{"--render", "a-%d.png", "--frames", "5s"}, "'5s' for --frames"},
        {{"--render", "a-%d.png", "--frames", "2147483648"}, "'2147483648' for --frames"},
        {{"--render", "a-%d.png", "--frames", "99999999999999999999"}, "'99999999999999999999' for --frames"},
        {{"--render", "a.png", "--size", "99999999999999x1"}, "'99999999999999x1' for --size"},
        {{"--render", "a.png", "--size", "1x4294967297"}, "'1x4294967297' for --size"},
        {{"--render", "a-%d.png", "--frames", "9", "--first", "4294967297"}, "'4294967297' for --first"},
        {{"--render", "a-%d.png", "--frames", "9", "--shard", "1/4294967297"}, "'1/4294967297' for --shard"},
        {{"--render", "a.png", "--render", "b.png"}, "--render given more than once"},
        {{"-o", "a.png", "--render", "b.png"}, "--render given more than once"},
        {{"--ray", "a.ray", "--ray", "b.ray"}, "--ray given more than once"},
        {{"--ray", "a.ray", "--pose", "a.pos", "--pose", "b.pos"}, "more than one position file"},
        {{"--quality", "high"}, "--quality needs --render, --ray or --gltf"},
        {{"--mode", "flat"}, "--mode needs --render, --ray or --gltf"},
        {{"a.pos", "b.pos"}, "more than one position file"},
        {{"--pose", "a.pos", "b.pos"}, "more than one position file"},
        {{"--render", "same.bmp", "--ray", "same.bmp"}, "name the same file"},
        {{"--gltf", "robot.obj"}, "'robot.obj' for --gltf: the file must end in .glb"},
        {{"--gltf", "a.glb", "--gltf", "b.glb"}, "--gltf given more than once"},
        {{"--gltf", "same.glb", "--ray", "same.glb"}, "the --gltf file 'same.glb'"},
        {{"--gltf", "a.glb", "--frames", "8", "--shard", "1/2"}, "--gltf cannot be given with --shard"},
        {{"--gltf", "a.glb", "--frames", "8", "--only", "2,4"}, "--gltf cannot be given with --only"},
        {{"--gltf", "a.glb", "--frames", "1000000"}, "--gltf takes at most 100000 frames, and the run has 1000000"},
        {{"--render", "a.png", "--view", "bottom"}, "'bottom' for --view"},
        {{"--render", "a.png", "--view", "top", "--view", "left"}, "--view given more than once"},
        {{"--view", "top"}, "--view needs --render, --ray or --gltf"},
        {{"--fit"}, "--fit needs --render, --ray or --gltf"},
        {{"--camera", "0,0,20"}, "--camera needs --render, --ray or --gltf"},
        {{"--render", "a.png", "--camera", "10,20"}, "'10,20' for --camera"},
        {{"--render", "a.png", "--camera", "10,20,0"}, "'10,20,0' for --camera"},
        {{"--render", "a.png", "--camera", "10,20,-5"}, "'10,20,-5' for --camera"},
        {{"--render", "a.png", "--camera", "10,20,5,1"}, "'10,20,5,1' for --camera"},
        {{"--render", "a.png", "--camera", "10,,5"}, "'10,,5' for --camera"},
        {{"--render", "a.png", "--camera", "10,20,5,"}, "'10,20,5,' for --camera"},
        {{"--render", "a.png", "--camera", "1,2,3", "--camera", "1,2,3"}, "--camera given more than once"},
        {{"--render", "a-%d.png", "--frames", "9", "--first", "0"}, "'0' for --first"},
        {{"--render", "a-%d.png", "--frames", "9", "--last", "x"}, "'x' for --last"},
        {{"--render", "a-%d.png", "--frames", "9", "--first", "5", "--last", "4"},
         "--first 5 comes after --last 4"},
        {{"--render", "a-%d.png", "--frames", "9", "--last", "10"}, "--last 10 is past"},
        {{"--render", "a-%d.png", "--first", "2"}, "--first needs --frames"},
        {{"--render", "a-%d.png", "--frames", "9", "--shard", "4/3"}, "'4/3' for --shard"},
        {{"--render", "a-%d.png", "--frames", "9", "--shard", "x"}, "'x' for --shard"},
        {{"--render", "a-%d.png", "--frames", "9", "--shard", "1/3", "--first", "2"},
         "--shard and --first cannot be given together"},
        {{"--shard", "1/3"}, "--shard needs --render, --ray or --gltf"},
        {{"--animation", "a.anim"}, "--animation needs --render, --ray or --gltf"},
        {{"--turntable", "--frames", "3"}, "--turntable needs --render, --ray or --gltf"},
        {{"--render", "a-%d.png", "--turntable"}, "--turntable needs --frames"},
        {{"--render", "a-%d.png", "--animation", "a.anim", "--pose", "b.pos"},
         "--pose cannot be given with --animation"},
        {{"--render", "a-%d.png", "--animation", "a.anim", "b.pos"},
         "--pose cannot be given with --animation"},
        {{"--render", "a-%d.png", "--animation", "a.anim", "--frames", "9"},
         "--frames cannot be given with --animation"},
        {{"--render", "a-%d.png", "--animation", "a.anim", "--view", "top"},
         "--view cannot be given with --animation"},
        {{"--render", "a-%d.png", "--animation", "a.anim", "--animation", "b.anim"},
         "--animation given more than once"},
        {{"--render", "a.png", "--antialias", "5"}, "'5' for --antialias"},
        {{"--render", "a.png", "--antialias", "0"}, "'0' for --antialias"},
        {{"--render", "a.png", "--background", "#12345"}, "'#12345' for --background"},
        {{"--render", "a.png", "--background", "#12345g"}, "'#12345g' for --background"},
        {{"--render", "a.png", "--background", "clear"}, "'clear' for --background"},
        {{"--render", "a.bmp", "--background", "transparent"},
         "--background transparent needs a PNG picture, and 'a.bmp' is a BMP"},
        {{"--render", "a-%d.png", "--frames", "9", "--progress", "json"}, "'json' for --progress"},
        {{"--render", "a-%d.png", "--frames", "9", "--progress", "OPENJD"}, "'OPENJD' for --progress"},
        {{"--render", "a-%d.png", "--frames", "9", "--progress", ""}, "'' for --progress"},
        {{"--progress", "openjd"}, "--progress needs --render, --ray or --gltf"},
        {{"--render", "a-%d.png", "--frames", "9", "--only", "3,1"}, "'3,1' for --only"},
        {{"--render", "a-%d.png", "--frames", "9", "--only", "2,2"}, "'2,2' for --only"},
        {{"--render", "a-%d.png", "--frames", "9", "--only", ""}, "'' for --only"},
        {{"--render", "a-%d.png", "--frames", "9", "--only", "one"}, "'one' for --only"},
        {{"--render", "a-%d.png", "--frames", "9", "--only", "1-"}, "'1-' for --only"},
        {{"--render", "a-%d.png", "--frames", "9", "--only", "4,8-10"},
         "--only names frame 10, past the last frame, 9 of --frames"},
        {{"--render", "a-%d.png", "--only", "1"}, "--only needs --frames"},
        {{"--render", "a-%d.png", "--frames", "9", "--only", "1", "--last", "4"},
         "--only and --last cannot be given together"},
        {{"--only", "1"}, "--only needs --render, --ray or --gltf"},
        {{"--claim"}, "--claim needs --render, --ray or --gltf"},
        {{"--render", "-", "--frames", "9", "--claim"}, "--claim needs files in a folder"},
        {{"--ray", "-", "--frames", "9", "--claim"}, "--claim needs files in a folder"},
        {{"--render", "a-%d.png", "--frames", "9", "--shard", "auto/0"}, "'auto/0' for --shard"},
        {{"--render", "a-%d.png", "--frames", "9", "--shard", "auto/x"}, "'auto/x' for --shard"},
        {{"--render", "a-%d.png", "--frames", "9", "--shard", "automatic"}, "'automatic' for --shard"},
    };
    for (const auto& c : cases) {
        // The arguments joined by spaces label the failures of this case, as the table rows have
        // no names.
        std::string typed;
        for (const std::string& argument : c.arguments)
            typed += argument + " ";
        SCOPED_TRACE(typed);
        Parsed parsed = parse(c.arguments);
        EXPECT_TRUE(parsed.outcome.exit);
        EXPECT_EQ(parsed.outcome.exitCode, USAGE_ERROR);
        EXPECT_EQ(parsed.out, "");
        // Finding the prefix at position 0 means the message starts with it; finding it further on
        // would fail.
        EXPECT_EQ(parsed.err.find("modeler: "), 0u) << parsed.err;
        EXPECT_NE(parsed.err.find(c.named), std::string::npos) << parsed.err;
        // The first line break must be the last character, which rules out both a second line and
        // a missing line end. With an empty message both sides would wrap to the same largest
        // value and agree, so the prefix check above is what catches silence.
        EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << "not one line: " << parsed.err;
        EXPECT_NE(parsed.err.find("modeler --help"), std::string::npos) << parsed.err;
    }
}

// --shard auto takes the task from the variables the scheduler set for
// this process; without them the run goes no further.
TEST(CommandLineTest, ShardAutoTakesTheTaskFromTheEnvironment)
{
    // The test run may itself be a task of a job array, so the variables are cleared first.
    // Otherwise the case of missing variables would find real ones.
    for (const char* name : {"SLURM_ARRAY_TASK_ID", "SLURM_ARRAY_TASK_MIN",
                             "SLURM_ARRAY_TASK_COUNT", "JOB_COMPLETION_INDEX"})
        unsetenv(name);
    Parsed missing = parse({"--render", "a-%d.png", "--frames", "9", "--shard", "auto"});
    EXPECT_TRUE(missing.outcome.exit);
    EXPECT_EQ(missing.outcome.exitCode, USAGE_ERROR);
    // The whole text is compared, since it has to tell the user which three variables were looked
    // for.
    EXPECT_EQ(missing.err,
              "modeler: --shard auto needs SLURM_ARRAY_TASK_ID, SLURM_ARRAY_TASK_MIN and "
              "SLURM_ARRAY_TASK_COUNT, which a Slurm job array sets, and they are not all set "
              "(try 'modeler --help')\n");
    // The shard index is the task's place in the array, counted from 1: 7 - 5 + 1 = 3, out of 4
    // tasks. An array that starts at 5 shows that the smallest id is subtracted. The final
    // argument 1 makes setenv replace a value that is already there.
    setenv("SLURM_ARRAY_TASK_ID", "7", 1);
    setenv("SLURM_ARRAY_TASK_MIN", "5", 1);
    setenv("SLURM_ARRAY_TASK_COUNT", "4", 1);
    Parsed slurm = parse({"--render", "a-%d.png", "--frames", "9", "--shard", "auto"});
    ASSERT_FALSE(slurm.outcome.exit) << slurm.err;
    EXPECT_EQ(slurm.options.range.shardIndex, 3);
    EXPECT_EQ(slurm.options.range.shardCount, 4);
    // This index counts from 0, so 0 becomes shard 1. It comes with no count, which is why the
    // count is written in "auto/2". The Slurm variables are still set at this point and would give
    // 3 of 4, so the result also shows that a written count selects the other variable.
    setenv("JOB_COMPLETION_INDEX", "0", 1);
    Parsed indexed = parse({"--render", "a-%d.png", "--frames", "9", "--shard", "auto/2"});
    ASSERT_FALSE(indexed.outcome.exit) << indexed.err;
    EXPECT_EQ(indexed.options.range.shardIndex, 1);
    EXPECT_EQ(indexed.options.range.shardCount, 2);
}

// An animation file is read before the checks of the frames: its length
// is the frame count, unless a turntable's --frames gives it.
TEST(CommandLineTest, AnAnimationFilesLengthIsTheFrameCount)
{
    const std::string path = testFilePath("command_line_", ".anim");
    // The only key is at frame 4 while the length is 30, so a count taken from the last key
    // instead of the length line would show up as 4.
    writeText(path, "animation 1\nlength 30\nkey 4\n0 0 -20 0 0 0 0\n");
    // The value 30 for --last is the highest that fits. It can be accepted only once the file has
    // been read, because nothing else on this command line gives a frame count.
    Parsed film = parse({"--animation", path, "--render", "f-%d.png", "--last", "30"});
    ASSERT_FALSE(film.outcome.exit) << film.err;
    EXPECT_EQ(film.options.frames, 30);
    // Asserted because the next line dereferences keys.
    ASSERT_TRUE(film.options.keys);
    EXPECT_EQ(film.options.keys->keys.size(), 1u);
    EXPECT_FALSE(film.options.ballFrames());

    // One frame past the end. The message must name --animation as the source of the limit, where
    // a run with a typed count names --frames.
    Parsed past = parse({"--animation", path, "--render", "f-%d.png", "--first", "31"});
    EXPECT_EQ(past.outcome.exitCode, USAGE_ERROR);
    EXPECT_NE(past.err.find("--first 31 is past the last frame, 30 of --animation"), std::string::npos)
        << past.err;

    // With --turntable the typed 12 wins over the file's length of 30. Without it, --frames beside
    // --animation is a usage error.
    Parsed turning = parse({"--animation", path, "--turntable", "--frames", "12", "--ray", "t-%d.ray"});
    ASSERT_FALSE(turning.outcome.exit) << turning.err;
    EXPECT_EQ(turning.options.frames, 12);

    // The camera line now has six numbers instead of seven. It is the third line of the file,
    // counting the header and the key line, and the error has to report that number.
    writeText(path, "animation 1\nkey 4\n0 0 -20 0 0 0\n");
    Parsed bad = parse({"--animation", path, "--render", "f-%d.png"});
    EXPECT_TRUE(bad.outcome.exit);
    // A file that cannot be read has its own exit code, so a script can tell it from a mistyped
    // command line. Its message names the file and line and carries no pointer to the help.
    EXPECT_EQ(bad.outcome.exitCode, UNREADABLE_FILE);
    EXPECT_EQ(bad.err, "modeler: " + path + ": line 3: the camera line of key 4 has 6 words, not 7 numbers\n");
    std::remove(path.c_str());
}

// The file's size is the picture's unless --size gives one, on either side
// of --animation; a file without one keeps the window's start-up size.
TEST(CommandLineTest, AnAnimationFilesSizeIsTheDefaultOfSize)
{
    // Different prefixes keep the two files apart, since both exist at the same time. They are
    // written before the table is used because parse opens the file named by --animation.
    const std::string sized = testFilePath("command_line_sized_", ".anim");
    const std::string plain = testFilePath("command_line_plain_", ".anim");
    writeText(sized, "animation 1\nlength 3\nsize 1280x720\nfps 24\n");
    writeText(plain, "animation 1\nlength 3\n");
    // The second and third rows give the same options in opposite order and expect the same size.
    // A parser that simply let the last one win would yield 1280x720 for the second row.
    const struct {
        std::vector<std::string> arguments;
        int width, height;
    } cases[] = {
        {{"--animation", sized, "--render", "f-%d.png"}, 1280, 720},
        {{"--size", "64x48", "--animation", sized, "--render", "f-%d.png"}, 64, 48},
        {{"--animation", sized, "--render", "f-%d.png", "--size", "64x48"}, 64, 48},
        {{"--animation", plain, "--render", "f-%d.png"}, DEFAULT_PICTURE_WIDTH, DEFAULT_PICTURE_HEIGHT},
    };
    for (const auto& c : cases) {
        Parsed parsed = parse(c.arguments);
        ASSERT_FALSE(parsed.outcome.exit) << parsed.err;
        // The second argument labels the failure: it is the value of the row's first option, so
        // either the file's path or the typed size. Each row has at least two arguments, which
        // this index relies on.
        EXPECT_EQ(parsed.options.width, c.width) << c.arguments[1];
        EXPECT_EQ(parsed.options.height, c.height) << c.arguments[1];
    }
    std::remove(sized.c_str());
    std::remove(plain.c_str());
}

// Each option of the table is one that --help lists, at the start of an
// indented line.
TEST(CommandLineTest, HelpListsEveryOptionOfTheTable)
{
    const std::string help = usageText();
    // Walking the table itself means that an option added to it without a line in the help fails
    // here, with no change to this test.
    for (int i = 0; i < NUM_OPTION_RULES; ++i) {
        const OptionRule& rule = OPTION_RULES[i];
        SCOPED_TRACE(rule.name);
        const std::string name = std::string("--") + rule.name;
        // Three layouts count as listed: the long name at the start of an indented line, the
        // letter followed by the long name, as in "-o, --render", or the long name after a comma
        // behind another spelling. A letter of 0 means the option has no short form, and the test
        // for it keeps a null character out of the search text.
        const bool listed = help.find("\n  " + name) != std::string::npos ||
                            (rule.letter != 0 && help.find(std::string("\n  -") + rule.letter +
                                                           ", " + name) != std::string::npos) ||
                            help.find(", " + name) != std::string::npos;
        EXPECT_TRUE(listed) << help;
    }
}

// Checks that a pattern is vetted by readFramePattern before frameName formats with it, and that
// accepted patterns give the names printf would.
TEST(FramePatternTest, NamesFramesAndRefusesWhatPrintfWouldMisread)
{
    // Accepted patterns hold at most one %d, with modest width and flags: "%04d" turns 7 into
    // 0007, "%-4d" turns 12 into "12" and two spaces, and "%%" is a plain percent sign. Without a
    // conversion each frame gets the same name. Among those refused, %s and %n would take the
    // frame number for a pointer, a second %d would read an argument that was not passed, and %ld
    // expects a wider one.
    const struct {
        const char* pattern;
        int frame;
        const char* name;  // null: refused
    } cases[] = {
        {"frames/robot-%04d.png", 7, "frames/robot-0007.png"},
        {"robot-%d.ray", 123, "robot-123.ray"},
        {"%d", 1, "1"},
        {"100%%-%3d.png", 5, "100%-  5.png"},
        {"still.png", 9, "still.png"},
        {"robot-%-4d.png", 12, "robot-12  .png"},
        {"robot-%s.png", 1, nullptr},
        {"robot-%n.png", 1, nullptr},
        {"robot-%d-%d.png", 1, nullptr},
        {"robot-%.png", 1, nullptr},
        {"robot-%", 1, nullptr},
        {"robot-%999d.png", 1, nullptr},
        {"robot-%ld.png", 1, nullptr},
        // printf's other flags: '#' means nothing to %d and '\'' groups
        // thousands by the locale, so a name would change with it.
        {"robot-%#d.png", 1, nullptr},
        {"robot-%'d.png", 1000, nullptr},
        {"robot-%0#4d.png", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        FramePattern pattern;
        std::string error;
        const bool read = readFramePattern(c.pattern, pattern, error);
        EXPECT_EQ(read, c.name != nullptr) << error;
        // Both conditions are needed because the expectation above does not stop the test. A
        // pattern accepted by mistake has no expected name, and comparing with a null one must not
        // be tried.
        if (read && c.name != nullptr) {
            EXPECT_EQ(frameName(pattern, c.frame), c.name);
        } else if (!read) {
            // A refusal has to come with a reason, since the flag alone would leave the user
            // without an explanation.
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
