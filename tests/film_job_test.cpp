// The window's film, without a window: the run's command line, what its
// progress lines say, and the film settings typed into the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timeline/film_job.h"
#include "timeline/film_settings.h"

// Checks the film job's text helpers by plain calls, with no process started and no window opened.
// The settings and the view's drawing choices go in as an argument list, the run's progress lines
// come back as frame numbers, and those numbers with the elapsed seconds become the text shown.
// The tests share no state, so they can run in any order.
TEST(FilmJob, TheRunIsTheCommandLinesAnimationWithTheViewMenusDrawing)
{
    EXPECT_EQ(filmRunArguments("/bin/modeler", "/tmp/k.anim", "out.mp4", FLAT, HIGH),
              (std::vector<std::string>{"/bin/modeler", "--animation", "/tmp/k.anim", "--render",
                                        "out.mp4", "--mode", "flat", "--quality", "high",
                                        "--progress", "lines"}));
    // Index 6 is the value after --mode and index 8 the one after --quality, so a new argument put
    // ahead of them shifts both.
    EXPECT_EQ(filmRunArguments("m", "a", "o", WIREFRAME, POOR)[6], "wireframe");
    EXPECT_EQ(filmRunArguments("m", "a", "o", NORMAL, MEDIUM)[8], "medium");
}

TEST(FilmJob, OnlyAFramesLineMovesTheBar)
{
    // A line counts only with its colon, both numbers, and a frame from 1 up to the total: 81/80
    // and 0/80 are refused. The eleven-digit pair is too large for a 32-bit int.
    const struct {
        const char* line;
        bool frameLine;
        int frame, frames;
    } cases[] = {
        {"frame 3/80: film.mp4", true, 3, 80},
        {"frame 80/80: film.mp4", true, 80, 80},
        {"frame 1/1: a:b.gif", true, 1, 1},
        {"frame 81/80: film.mp4", false, 0, 0},
        {"frame 0/80: film.mp4", false, 0, 0},
        {"frame 3/80 film.mp4", false, 0, 0},
        {"frame 3: film.mp4", false, 0, 0},
        {"frame /80: film.mp4", false, 0, 0},
        {"frame 99999999999/99999999999: x", false, 0, 0},
        {"modeler: film.mp4: No space left on device", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        int frame = 0, frames = 0;
        ASSERT_EQ(readFrameLine(c.line, frame, frames), c.frameLine);
        // The numbers are compared only for an accepted line; what a refused one leaves in them is
        // not checked.
        if (c.frameLine) {
            EXPECT_EQ(frame, c.frame);
            EXPECT_EQ(frames, c.frames);
        }
    }
}

TEST(FilmJob, TheTimeLeftFollowsTheRateSoFar)
{
    EXPECT_EQ(framesDoneText(3, 80), "frame 3 of 80");
    EXPECT_EQ(timeLeftOf(0, 80, 5.0), "") << "no rate before a frame is done";
    // Ten frames in 5 seconds is half a second each, so the 70 left take 35 seconds. Below, 3999
    // frames at one second each pass the hour, which adds the hours field.
    EXPECT_EQ(timeLeftOf(10, 80, 5.0), "0:35 left");
    EXPECT_EQ(timeLeftOf(1, 4000, 1.0), "1:06:39 left");
    EXPECT_EQ(timeLeftOf(80, 80, 9.0), "0:00 left");
}

TEST(FilmSettingsText, TypedValuesAreWholeNumbersInTheirRanges)
{
    const struct {
        const char* width;
        const char* height;
        const char* rate;
        bool read;
        const char* why;
    } cases[] = {
        {"1920", "1080", "40", true, ""},
        {" 1 ", "16384", "240", true, ""},
        {"0", "1080", "40", false, "The width is a whole number from 1 to 16384 pixels."},
        {"1920", "16385", "40", false, "The height is a whole number from 1 to 16384 pixels."},
        {"1920", "", "40", false, "The height is a whole number from 1 to 16384 pixels."},
        {"1920", "1080", "241", false, "The rate is a whole number of frames a second from 1 to 240."},
        {"1920", "1080", "29.97", false, "The rate is a whole number of frames a second from 1 to 240."},
        {"-5", "1080", "40", false, "The width is a whole number from 1 to 16384 pixels."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + "x" + c.height + "@" + c.rate);
        // No row types these values, so they reveal whether the call wrote to the film. In the row
        // with height 16385 the width is good, yet it must not be stored either.
        FilmSettings film = {7, 8, 9};
        std::string why;
        ASSERT_EQ(readFilmSettings(c.width, c.height, c.rate, film, why), c.read);
        if (c.read) {
            EXPECT_NE(film, (FilmSettings{7, 8, 9}));
        } else {
            EXPECT_EQ(why, c.why);
            EXPECT_EQ(film, (FilmSettings{7, 8, 9})) << "a refused value changes nothing";
        }
    }
    EXPECT_EQ(filmOrUnsaid({}), UNSAID_FILM);
    // Only the rate is zero here: the size is kept and the rate alone is filled in.
    EXPECT_EQ(filmOrUnsaid({640, 360, 0}), (FilmSettings{640, 360, WINDOW_FILM_RATE}));
}
