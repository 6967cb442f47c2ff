// The Keys menu's commands wired to the real application: keys taken from
// the sliders and the camera, in-betweens put back on them, Play on the
// timer's ticks, the undo steps and the Timeline window's widgets.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/exit_question.h"
#include "app/modeler_windows.h"
#include "export/gltf_file.h"
#include "export/reporter.h"
#include "app/dope_sheet.h"
#include "app/timeline_track.h"
#include "app/timeline_window.h"
#include "robot/control_index.h"
#include "app/robot_modeler.h"
#include "tests/support/gl_window.h"
#include "tests/support/plain_view.h"
#include "tests/support/robot_application.h"
#include "tests/support/test_files.h"
#include "viewing/modeler_view.h"

namespace {

// What a command reported, kept for the test to read.
class KeptReports : public Reporter {
public:
    // Errors and diagnostics go into one list in the order they arrive, so comparing the list also
    // shows that nothing else was reported.
    void error(const std::string& text) override { lines.push_back(text); }
    void diagnostic(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// The tests share one running application and its windows through the static members. SetUp puts
// the shared state back before each test, and a test that changes something SetUp does not reset
// has to put it back itself.
class KeysCommandsTest : public testing::Test {
protected:
    // Runs once before the first test of the fixture, so the application is started a single time
    // for the suite.
    static void SetUpTestSuite()
    {
        // Shown, so a redraw request shows as damage.
        windows = startRobotApplication(createPlainView);
        app = ModelerApplication::Instance();
    }

    // Stops both kinds of motion first, then puts back the timeline, the frame, the easing, the
    // selection, the pose and the camera. The history is started last, so that no step of this
    // resetting is left for a test to undo.
    void SetUp() override
    {
        // The flag and the menu row are cleared together, so the row does not show balls moving
        // when they are at rest.
        app->animating = false;
        animateItem->clear();
        windows->keys().stopPlaying();
        windows->keys().restoreTimeline(std::make_shared<const Timeline>(newWindowTimeline()));
        windows->keys().showFrame(1);
        // The in-betweens below are linear ones; a new animation's keys
        // are smooth (EasingIsChosenForTheKeyShownAndTheKeysSetAfter).
        windows->keys().chooseKeyEasing(Easing::LINEAR);
        windows->browser()->deselect();
        windows->edits().resetPose();
        windows->edits().resetCamera();
        windows->edits().startHistory();
    }

    static KeysCommands& keys() { return windows->keys(); }
    static Camera& camera() { return windows->view()->camera; }

    // Key at frame 1 with the start pose, and at frame 41 with the left
    // elbow at -80 and the camera turned by 2 azimuth radians.
    static void keyTwoFrames()
    {
        keys().showFrame(1);
        keys().setKey();
        keys().showFrame(41);
        app->SetControlValue(LEFT_ELBOW, -80);
        camera().setAzimuth(camera().getAzimuth() + 2.0f);
        keys().setKey();
    }

    static ModelerApplication* app;
    static ModelerWindows* windows;
};

ModelerApplication* KeysCommandsTest::app = nullptr;
ModelerWindows* KeysCommandsTest::windows = nullptr;

TEST_F(KeysCommandsTest, AFrameBetweenTwoKeysShowsItsInBetweenThroughTheSetters)
{
    // Read before the keys are set, because keyTwoFrames turns the camera away from it.
    const double startAzimuth = camera().getAzimuth();
    keyTwoFrames();
    ASSERT_EQ(keys().timeline().keys.size(), 2u);
    EXPECT_EQ(keys().timeline().length, NEW_TIMELINE_LENGTH);

    // t = (21 - 1) / (41 - 1) = 1/2, and the easing is linear from SetUp, so the elbow is half of
    // -80.
    keys().showFrame(21);
    EXPECT_EQ(keys().frame(), 21);
    EXPECT_EQ(app->GetControlValue(LEFT_ELBOW), -40.0);
    EXPECT_EQ(app->GetControlValue(HEAD_TURN), 0.0);
    // The turned azimuth is rounded to float as the camera takes it, while the in-between is
    // worked out in double and rounded once more. The expected value repeats both roundings, so
    // the comparison can be exact.
    const double endAzimuth = double(float(startAzimuth + 2.0f));
    EXPECT_EQ(camera().getAzimuth(), float(startAzimuth + (endAzimuth - startAzimuth) * 0.5));

    // Held after the last key, and moving a control changes no key.
    keys().showFrame(90);
    EXPECT_EQ(app->GetControlValue(LEFT_ELBOW), -80.0);
    // Frame 90 shows the last key's pose, but the slider moved there belongs to no key, so showing
    // frame 41 again must bring -80 back.
    app->SetControlValue(LEFT_ELBOW, 10);
    keys().showFrame(41);
    EXPECT_EQ(app->GetControlValue(LEFT_ELBOW), -80.0);
}

TEST_F(KeysCommandsTest, SetKeyIsOneUndoStepAndShowingAFrameIsNone)
{
    keyTwoFrames();
    // Counted after both keys are set, so the frames shown next must leave the number as it is.
    // Otherwise the undo below would take back a frame shown and not the second key.
    const size_t steps = windows->edits().history().undoSteps();
    keys().showFrame(7);
    keys().showFrame(30);
    EXPECT_EQ(windows->edits().history().undoSteps(), steps) << "frames shown are no steps";

    windows->edits().undo();
    ASSERT_EQ(keys().timeline().keys.size(), 1u);
    EXPECT_EQ(keys().timeline().keys[0].frame, 1);
    windows->edits().redo();
    ASSERT_EQ(keys().timeline().keys.size(), 2u);
    EXPECT_EQ(keys().timeline().keys[1].frame, 41);
}

TEST_F(KeysCommandsTest, DeleteKeyAndALengthChangeAreEachOneStep)
{
    keyTwoFrames();
    keys().showFrame(41);
    // Takes out the key at the frame shown, so frame 41 has to be shown first.
    keys().deleteKey();
    EXPECT_EQ(keys().timeline().keys.size(), 1u);
    windows->edits().undo();
    EXPECT_EQ(keys().timeline().keys.size(), 2u);

    // The last key is at 41, so 40 would cut it off. The other two lengths lie just outside the
    // range 1 to LONGEST_TIMELINE, and none of the three may change the timeline.
    EXPECT_FALSE(keys().setLength(40)) << "shorter than the last key";
    EXPECT_FALSE(keys().setLength(0));
    EXPECT_FALSE(keys().setLength(LONGEST_TIMELINE + 1));
    EXPECT_EQ(keys().timeline().length, NEW_TIMELINE_LENGTH);
    // A frame beyond the coming length is shown first, so that shortening to 41 has to pull it
    // back from 90 to 41.
    keys().showFrame(90);
    EXPECT_TRUE(keys().setLength(41));
    EXPECT_EQ(keys().frame(), 41) << "the frame shown stays inside the length";
    windows->edits().undo();
    EXPECT_EQ(keys().timeline().length, NEW_TIMELINE_LENGTH);
}

// The window's glTF export bounds the frames as the command line does:
// too long an animation is refused before a frame is drawn, nothing left.
TEST_F(KeysCommandsTest, AnAnimationTooLongForAGltfFileIsRefusedBeforeDrawing)
{
    keyTwoFrames();
    // One frame over what the export takes, yet a length the timeline itself accepts. If it did
    // not, the test could not reach the export's own limit, hence the assertion.
    ASSERT_TRUE(keys().setLength(MOST_GLTF_FRAMES + 1));
    keys().showFrame(20);
    // Kept for the end of the test: a refused export must leave both the frame shown and the pose
    // on the sliders as they were.
    const double elbow = app->GetControlValue(LEFT_ELBOW);
    const std::string path = testing::TempDir() + "keys_commands_test_long.glb";
    // A file left by an earlier run would make the check that nothing was written fail for the
    // wrong reason.
    std::remove(path.c_str());
    std::string why;
    EXPECT_EQ(keys().exportGltfFileTo(path.c_str(), why), WRITE_FAILED);
    EXPECT_NE(why.find("at most " + std::to_string(MOST_GLTF_FRAMES) + " frames"), std::string::npos) << why;
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr) << "nothing is left at " << path;
    EXPECT_EQ(keys().frame(), 20);
    EXPECT_EQ(app->GetControlValue(LEFT_ELBOW), elbow);
}

TEST_F(KeysCommandsTest, PlayRunsFromTheFrameShownToTheLastFrameAndStops)
{
    keyTwoFrames();
    ASSERT_TRUE(keys().setLength(41));
    keys().showFrame(20);
    keys().play();
    EXPECT_TRUE(keys().playing());
    int ticks = 0;
    // Each tick moves one frame on, and the tick that reaches frame 41 still returns true. The
    // next one finds no frame to go to, returns false and stops, so 21 ticks are counted from
    // frame 20.
    while (keys().playTick())
        ++ticks;
    EXPECT_EQ(ticks, 41 - 20);
    EXPECT_FALSE(keys().playing());
    EXPECT_EQ(keys().frame(), 41);
    EXPECT_EQ(app->GetControlValue(LEFT_ELBOW), -80.0) << "ends on the last key";

    // From the last frame Play starts over; chosen again, it stops.
    keys().play();
    EXPECT_EQ(keys().frame(), 1);
    EXPECT_EQ(app->GetControlValue(LEFT_ELBOW), 0.0);
    keys().playTick();
    EXPECT_EQ(keys().frame(), 2);
    // Chosen while playing, the same command stops, and a tick arriving after that returns false.
    keys().play();
    EXPECT_FALSE(keys().playing());
    EXPECT_FALSE(keys().playTick());
}

TEST_F(KeysCommandsTest, PlayAndTheBallsExcludeEachOther)
{
    // FLTK changes a toggle row's value before it runs the row's callback, so the test sets the
    // row first and then calls what the row calls.
    animateItem->set();
    windows->toggleAnimate();
    ASSERT_TRUE(app->IsAnimating());
    keys().play();
    EXPECT_TRUE(keys().playing());
    EXPECT_FALSE(app->IsAnimating());
    // Play has to clear the menu row as well as stop the balls, or the row would still show them
    // moving.
    EXPECT_EQ(animateItem->value(), 0);

    animateItem->set();
    windows->toggleAnimate();
    EXPECT_TRUE(app->IsAnimating());
    EXPECT_FALSE(keys().playing());
}

TEST_F(KeysCommandsTest, ARefusedFileChangesNothingAndAGoodOneIsOneStepAtFrameOne)
{
    keyTwoFrames();
    keys().showFrame(30);
    const ModelState before = windows->edits().currentState();
    const std::string path = testFilePath("keys_commands_", ".anim");
    writeText(path, "animation 1\nkey 5\n0 0 -20 0 0 0 0\nkey 3\n0 0 -20 0 0 0 0\n");
    KeptReports reports;
    EXPECT_FALSE(keys().openAnimationFileFrom(path.c_str(), reports));
    EXPECT_EQ(reports.lines, std::vector<std::string>{path + ": line 4: key 3 comes after key 5"});
    // The file's first key was readable before the fault was met, so equality here shows that a
    // file is taken whole or not at all.
    EXPECT_EQ(windows->edits().currentState(), before);
    EXPECT_EQ(keys().frame(), 30);

    // The only key is at frame 2, so frame 1 comes before it and shows that key's pose. The third
    // camera number is the dolly, and the line after the camera gives a control's index and its
    // value.
    writeText(path, "animation 1\nlength 9\nkey 2\n0.5 1 -15 0 0 0 0\n" +
                        std::to_string(HEAD_TURN) + " 30\n");
    reports.lines.clear();
    EXPECT_TRUE(keys().openAnimationFileFrom(path.c_str(), reports));
    EXPECT_TRUE(reports.lines.empty());
    EXPECT_EQ(keys().frame(), 1);
    EXPECT_EQ(keys().timeline().length, 9);
    EXPECT_EQ(app->GetControlValue(HEAD_TURN), 30.0) << "frame 1 holds the first key";
    EXPECT_EQ(camera().getDolly(), -15.0f);
    // One undo has to bring back the old keys along with the pose and the camera, since the file
    // replaced them in one step.
    windows->edits().undo();
    EXPECT_EQ(windows->edits().currentState(), before);

    // The reason after the path is the system's own text for a file that is not there.
    EXPECT_FALSE(keys().openAnimationFileFrom((path + ".missing").c_str(), reports));
    EXPECT_EQ(reports.lines.back(), path + ".missing: No such file or directory");
    std::remove(path.c_str());
}

TEST_F(KeysCommandsTest, KeysAreUnsavedUntilAnAnimationFileIsSavedOrOpened)
{
    EXPECT_FALSE(keys().hasUnsavedKeys()) << "a new animation has nothing to lose";
    keys().setKey();
    EXPECT_TRUE(keys().hasUnsavedKeys());
    const ModelState now = windows->edits().currentState();
    // A pose change and unsaved keys are asked about separately, and any() is true for either.
    EXPECT_FALSE(windows->unsaved().poseChanged(now)) << "a key is no change of the pose";
    EXPECT_TRUE(windows->unsaved().any(now));

    const std::string path = testFilePath("keys_unsaved_", ".anim");
    ASSERT_EQ(keys().saveAnimationFileTo(path.c_str()), SAVED);
    EXPECT_FALSE(keys().hasUnsavedKeys());
    keys().showFrame(30);
    keys().setKey();
    EXPECT_TRUE(keys().hasUnsavedKeys());
    // The keys are compared with those last saved and not merely flagged as touched, so undoing
    // the key at frame 30 makes them count as saved again.
    windows->edits().undo();
    EXPECT_FALSE(keys().hasUnsavedKeys()) << "undone back to the keys saved";

    // The same comparison the other way round: an empty timeline differs from the file just saved,
    // so it counts as unsaved until the file is opened again.
    keys().restoreTimeline(std::make_shared<const Timeline>(newWindowTimeline()));
    EXPECT_TRUE(keys().hasUnsavedKeys());
    KeptReports reports;
    ASSERT_TRUE(keys().openAnimationFileFrom(path.c_str(), reports));
    EXPECT_FALSE(keys().hasUnsavedKeys());
    std::remove(path.c_str());
}

// An animation made in the window films at 1920x1080 and 40 frames a
// second; one opened without those lines keeps none, and saves none.
TEST_F(KeysCommandsTest, AnAnimationMadeHereSavesTheWindowsFilmAndAnOldOneNone)
{
    keys().setKey();
    const std::string path = testFilePath("keys_film_", ".anim");
    ASSERT_EQ(keys().saveAnimationFileTo(path.c_str()), SAVED);
    // rfind with position 0 can match at the start alone, so a result of 0 means the file begins
    // with this text. The numbers of the pose after it are left out of the check.
    EXPECT_EQ(contentsOf(path).rfind("animation 1\nlength 100\nsize 1920x1080\nfps 40\nkey 1 ", 0), 0u)
        << contentsOf(path);

    writeText(path, "animation 1\nlength 9\nkey 2\n0.5 1 -15 0 0 0 0\n");
    KeptReports reports;
    ASSERT_TRUE(keys().openAnimationFileFrom(path.c_str(), reports));
    // With no size and no fps line in the file, the film stays at its default value, and the save
    // below must go straight from the length to the first key.
    EXPECT_EQ(keys().timeline().film, FilmSettings{});
    ASSERT_EQ(keys().saveAnimationFileTo(path.c_str()), SAVED);
    EXPECT_EQ(contentsOf(path).rfind("animation 1\nlength 9\nkey 2 ", 0), 0u) << contentsOf(path);
    std::remove(path.c_str());
}

// Undo and redo of an opened animation give back the frame with the pose:
// Set Key then keys the frame the Timeline names with the pose it shows.
TEST_F(KeysCommandsTest, UndoAndRedoOfAnOpenedFileKeepTheFrameWithItsPose)
{
    keyTwoFrames();
    keys().showFrame(30);
    const std::string path = testFilePath("keys_reopened_", ".anim");
    writeText(path, "animation 1\nlength 9\nkey 2\n0.5 1 -15 0 0 0 0\n" +
                        std::to_string(HEAD_TURN) + " 30\nkey 8\n0.5 1 -15 0 0 0 0\n");
    KeptReports reports;
    ASSERT_TRUE(keys().openAnimationFileFrom(path.c_str(), reports));
    // The file is removed before the undo and redo, so redo has to bring the animation back from
    // the history and not by reading it again.
    std::remove(path.c_str());
    windows->edits().undo();
    EXPECT_EQ(keys().frame(), 30) << "the frame shown before the file";
    // Frame 30 is 29 of the 40 frames along, so the elbow is at -80 * 29 / 40 = -58.
    EXPECT_EQ(app->GetControlValue(LEFT_ELBOW), -80.0 * 29 / 40) << "frame 30's pose";
    windows->edits().redo();
    ASSERT_EQ(keys().frame(), 1);
    EXPECT_EQ(app->GetControlValue(HEAD_TURN), 30.0);

    // With frame 1 shown this adds a key before keys 2 and 8, making three. Were the frame shown
    // still 30, the new key would not be the first.
    keys().setKey();
    ASSERT_EQ(keys().timeline().keys.size(), 3u);
    EXPECT_EQ(keys().timeline().keys[0].frame, 1);
    EXPECT_EQ(keys().timeline().keys[0].pose.controls[HEAD_TURN], 30.0);
    EXPECT_EQ(keys().timeline().keys[1].pose.controls[HEAD_TURN], 30.0) << "key 2 is untouched";
}

// Opening an animation, and showing its frames, changes nothing unsaved:
// the pose is the keys'. A pose moved away from them is a change again.
TEST_F(KeysCommandsTest, AnOpenedAnimationLeavesNothingUnsaved)
{
    const std::string path = testFilePath("keys_opened_", ".anim");
    // The two keys differ in azimuth, so frame 5, halfway between 2 and 8, shows a camera that
    // neither key holds. It must still count as the keys' pose.
    writeText(path, "animation 1\nlength 9\nkey 2\n0.5 1 -15 0 0 0 0\n" +
                        std::to_string(HEAD_TURN) + " 30\nkey 8\n0.5 2 -15 0 0 0 0\n");
    KeptReports reports;
    ASSERT_TRUE(keys().openAnimationFileFrom(path.c_str(), reports));
    std::remove(path.c_str());
    EXPECT_FALSE(windows->unsaved().any(windows->edits().currentState()));
    keys().showFrame(5);
    EXPECT_FALSE(windows->unsaved().any(windows->edits().currentState()));

    // Moves a control without keying it, so the pose differs from what the keys give at frame 5
    // while the keys themselves are still those of the file.
    app->SetControlValue(LEFT_ELBOW, 12);
    const ModelState moved = windows->edits().currentState();
    EXPECT_TRUE(windows->unsaved().poseChanged(moved));
    EXPECT_FALSE(keys().hasUnsavedKeys());
    // Keying moves the change from one side to the other: the pose now agrees with the keys, and
    // the keys no longer agree with the file.
    keys().setKey();
    const ModelState keyed = windows->edits().currentState();
    EXPECT_FALSE(windows->unsaved().poseChanged(keyed)) << "the keys hold the pose now";
    EXPECT_TRUE(keys().hasUnsavedKeys());
}

// A key set and undone leaves the frame's pose as the keys show it again:
// no change of the pose. A control no key holds, moved, stays a change of
// the pose on every frame shown after.
TEST_F(KeysCommandsTest, TheKeysHoldThePoseOnlyOnTheChannelsTheyKey)
{
    const std::string path = testFilePath("keys_partial_", ".anim");
    // The camera is keyed at both frames, the left elbow at frame 2 alone and the head at neither,
    // so the head is free to differ from the keys.
    writeText(path, "animation 2\nlength 9\nkey 2 linear\n0.5 1 -15 0 0 0 0\n" +
                        std::to_string(LEFT_ELBOW) + " -40\nkey 8 linear\n0.5 2 -15 0 0 0 0\n");
    KeptReports reports;
    ASSERT_TRUE(keys().openAnimationFileFrom(path.c_str(), reports));
    std::remove(path.c_str());
    keys().showFrame(5);
    // Set Key holds every channel, so for a moment the head is keyed too. The undo must take that
    // away along with the key.
    keys().setKey();
    windows->edits().undo();
    ASSERT_EQ(keys().timeline().keys.size(), 2u);
    EXPECT_FALSE(windows->unsaved().any(windows->edits().currentState()))
        << "Set Key undone: frame 5 shows the keys' pose";

    app->SetControlValue(HEAD_TURN, 37.5);
    EXPECT_TRUE(windows->unsaved().poseChanged(windows->edits().currentState()));
    // Showing another frame writes the keyed channels and leaves the head at 37.5, so the change
    // is still there to be lost.
    keys().showFrame(6);
    EXPECT_EQ(app->GetControlValue(HEAD_TURN), 37.5) << "no key holds the head's turn";
    EXPECT_TRUE(windows->unsaved().poseChanged(windows->edits().currentState()))
        << "the turn typed is lost at Exit unless asked";
}

// The Timeline window opens below the controls window, clear of its menu.
TEST_F(KeysCommandsTest, TheTimelineWindowOpensBelowTheControlsWindow)
{
    keys().showTimeline();
    const Fl_Window* controls = windows->controlsWindow();
    const Fl_Window* timeline = keys().window()->window();
    EXPECT_EQ(timeline->x(), controls->x());
    // FLTK measures y downwards, so the lower edge of the controls window is y plus its height and
    // a window below it has a y at least that large.
    EXPECT_GE(timeline->y(), controls->y() + controls->h());
    keys().hideTimeline();
}

TEST_F(KeysCommandsTest, EasingIsChosenForTheKeyShownAndTheKeysSetAfter)
{
    EXPECT_EQ(NEW_KEY_EASING, Easing::SMOOTH);
    keys().setKey();
    // The choice does two things: it changes the key at the frame shown, set as linear a line
    // before, and it becomes the easing of keys set later.
    keys().chooseKeyEasing(Easing::HOLD);
    EXPECT_EQ(keys().timeline().keys[0].easing, Easing::HOLD) << "the key at the frame shown";
    const Fl_Menu_Item* hold = windows->menuBar()->find_item("Keys/Hold Keys");
    ASSERT_NE(hold, nullptr);
    EXPECT_NE(hold->value(), 0) << "the radio row shows the choice";
    keys().showFrame(30);
    keys().setKey();
    EXPECT_EQ(keys().timeline().keys[1].easing, Easing::HOLD) << "a key set after";
    // Frame 30 is shown, so its key goes from hold to ease out, and one undo must give hold back.
    keys().chooseKeyEasing(Easing::EASE_OUT);
    windows->edits().undo();
    EXPECT_EQ(keys().timeline().keys[1].easing, Easing::HOLD) << "choosing is one undo step";
    keys().showFrame(10);
    EXPECT_EQ(app->GetControlValue(LEFT_ELBOW), 0.0);
}

// Key Selected Controls keys the controls selected in the list alone, and
// Key Camera the camera alone; the in-betweens move only those.
TEST_F(KeysCommandsTest, KeySelectedControlsAndKeyCameraKeyOnlyThose)
{
    // FLTK numbers a browser's lines from 1 and the controls are numbered from 0, hence the + 1.
    windows->browser()->select(LEFT_ELBOW + 1);
    windows->browser()->select(HEAD_TURN + 1);
    keys().keySelectedControls();
    keys().showFrame(41);
    app->SetControlValue(LEFT_ELBOW, -80);
    app->SetControlValue(HEAD_TURN, 40);
    // Moved but not selected, so it must stay out of the key, though the slider differs from its
    // start value when the key is set.
    app->SetControlValue(TORSO_TWIST, 20);
    keys().keySelectedControls();
    camera().setAzimuth(camera().getAzimuth() + 1.0f);
    // Frame 41 already has a key, so the camera joins it and the count stays at two.
    keys().keyCamera();
    ASSERT_EQ(keys().timeline().keys.size(), 2u);
    // The reference is read before the undo further down. After it the keys are looked up afresh,
    // because undo can put another timeline in place.
    const Key& last = keys().timeline().keys[1];
    EXPECT_TRUE(last.channels.camera);
    EXPECT_TRUE(holdsControl(last, LEFT_ELBOW));
    EXPECT_TRUE(holdsControl(last, HEAD_TURN));
    EXPECT_FALSE(holdsControl(last, TORSO_TWIST));
    EXPECT_FALSE(keys().timeline().keys[0].channels.camera);

    keys().showFrame(21);
    // Halfway between the keys: the elbow is half of -80, the head half of 40, and the twist keeps
    // the 20 last put on its slider.
    EXPECT_EQ(app->GetControlValue(LEFT_ELBOW), -40.0);
    EXPECT_EQ(app->GetControlValue(HEAD_TURN), 20.0);
    EXPECT_EQ(app->GetControlValue(TORSO_TWIST), 20.0) << "no key holds it: it stays as shown";
    windows->edits().undo();
    ASSERT_EQ(keys().timeline().keys.size(), 2u);
    EXPECT_FALSE(keys().timeline().keys[1].channels.camera) << "Key Camera is one undo step";
    EXPECT_TRUE(holdsControl(keys().timeline().keys[1], LEFT_ELBOW));
}

// Copy Key then Paste Key Mirrored elsewhere: the left arm's key becomes
// the right arm's, through the mirror table Mirror Pose uses.
TEST_F(KeysCommandsTest, CopyThenPasteMirroredKeysThePartnerControls)
{
    windows->browser()->select(LEFT_ELBOW + 1);
    keys().showFrame(5);
    app->SetControlValue(LEFT_ELBOW, -50);
    keys().keySelectedControls();
    // Copies the key at the frame shown, which holds the left elbow alone, so a paste brings that
    // one channel or its partner.
    keys().copyKey();
    keys().showFrame(30);
    keys().pasteKeyMirrored();
    const Key* pasted = keyAt(keys().timeline(), 30);
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(holdsControl(*pasted, RIGHT_ELBOW));
    EXPECT_FALSE(holdsControl(*pasted, LEFT_ELBOW));
    EXPECT_EQ(pasted->pose.controls[RIGHT_ELBOW], -50.0) << "elbows mirror with their sign";
    EXPECT_EQ(app->GetControlValue(RIGHT_ELBOW), -50.0) << "the pasted pose shows";
    keys().showFrame(40);
    // A plain paste after the mirrored one still gives the left elbow, so pasting mirrored leaves
    // the copied key as it was.
    keys().pasteKey();
    EXPECT_TRUE(holdsControl(*keyAt(keys().timeline(), 40), LEFT_ELBOW));
    windows->edits().undo();
    EXPECT_EQ(keyAt(keys().timeline(), 40), nullptr) << "a paste is one undo step";
    EXPECT_NE(keyAt(keys().timeline(), 30), nullptr);
}

// Loop Playback goes round from the last frame to the first; the speed
// changes how many ticks a frame takes, not the frames.
TEST_F(KeysCommandsTest, LoopedPlaybackComesRoundAndTheSpeedKeepsTheFrames)
{
    keyTwoFrames();
    keys().setLength(41);
    keys().setLoopPlayback(true);
    EXPECT_NE(windows->menuBar()->find_item("Keys/Loop Playback")->value(), 0);
    keys().showFrame(40);
    keys().play();
    // The first tick reaches the last frame and the second goes round to frame 1 with Play still
    // on, where without looping it would have stopped.
    keys().playTick();
    EXPECT_EQ(keys().frame(), 41);
    keys().playTick();
    EXPECT_EQ(keys().frame(), 1) << "round to the first frame";
    EXPECT_TRUE(keys().playing());
    // Stops playback, and the line after turns looping off again, because SetUp does not reset it
    // and the next tests share the application.
    keys().play();
    keys().setLoopPlayback(false);

    // At a quarter of the speed a frame lasts four ticks: three ticks stay on frame 1, the fourth
    // shows 2, and the eighth shows 3.
    keys().setPlaySpeed(0.25);
    keys().showFrame(1);
    keys().play();
    std::vector<int> shown;
    for (int tick = 0; tick < 8; ++tick) {
        keys().playTick();
        shown.push_back(keys().frame());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 3}));
    keys().showFrame(21);
    EXPECT_EQ(app->GetControlValue(LEFT_ELBOW), -40.0) << "the film is the same";
    keys().stopPlaying();
    // SetUp leaves the speed alone, so it is put back here for the tests that count a frame for
    // each tick.
    keys().setPlaySpeed(1);
}

// New film settings are one undo step and leave the keys unsaved; the
// same settings again are none.
TEST_F(KeysCommandsTest, FilmSettingsAreOneUndoStepAndUnsaved)
{
    EXPECT_FALSE(keys().hasUnsavedKeys());
    // A new window timeline already has this film. SetUp started the history afresh, so a step to
    // undo here could have come from this call alone.
    keys().setFilm(WINDOW_FILM);
    EXPECT_FALSE(windows->edits().history().canUndo()) << "the same settings are no step";
    keys().setFilm({640, 360, 24});
    EXPECT_EQ(keys().timeline().film, (FilmSettings{640, 360, 24}));
    EXPECT_TRUE(keys().hasUnsavedKeys());
    // Back at the first settings the timeline equals the new one again, so nothing is unsaved.
    windows->edits().undo();
    EXPECT_EQ(keys().timeline().film, WINDOW_FILM);
    EXPECT_FALSE(keys().hasUnsavedKeys());
    windows->edits().redo();
    EXPECT_EQ(keys().timeline().film, (FilmSettings{640, 360, 24}));
}

// The dope sheet's marks: a selected mark moved is one undo step and the
// selection goes with it; Delete takes the selected marks out; the sheet
// has a row for each keyed channel.
TEST_F(KeysCommandsTest, SelectedMarksMoveAndDeleteAsOneStepEach)
{
    windows->browser()->select(HEAD_TURN + 1);
    // Set Key at frame 1 keys every channel despite the selection, while the key at frame 20 below
    // holds the head alone.
    keys().setKey();
    keys().showFrame(20);
    app->SetControlValue(HEAD_TURN, 30);
    keys().keySelectedControls();
    keys().showTimeline();
    const std::vector<int> rows = keys().window()->sheet()->rowChannels();
    // One row for the summary, one for the camera and one for each control, since the key at frame
    // 1 holds them all.
    ASSERT_EQ(rows.size(), size_t(2 + NUM_CONTROLS));
    EXPECT_EQ(rows[0], EVERY_CHANNEL);
    EXPECT_EQ(rows[1], CAMERA_CHANNEL);

    // With false the mark becomes the whole selection; with true, as further down, it is added, or
    // taken out if it is already selected.
    keys().selectMark({20, HEAD_TURN}, false);
    // 20 + 15 = 35, and the selection then names the mark at its new frame, so a further move or
    // Delete would act on the same mark.
    keys().moveSelectedMarks(15);
    EXPECT_EQ(rowFrames(keys().timeline(), HEAD_TURN), (std::vector<int>{1, 35}));
    EXPECT_EQ(keys().selectedMarks(), (std::vector<KeyMark>{{35, HEAD_TURN}}));
    keys().showFrame(35);
    EXPECT_EQ(app->GetControlValue(HEAD_TURN), 30.0);
    windows->edits().undo();
    EXPECT_EQ(rowFrames(keys().timeline(), HEAD_TURN), (std::vector<int>{1, 20}));
    EXPECT_TRUE(keys().selectedMarks().empty()) << "a mark that is gone is not selected";

    keys().selectMark({20, EVERY_CHANNEL}, false);
    keys().selectMark({1, HEAD_TURN}, true);
    EXPECT_EQ(keys().selectedMarks().size(), 2u);
    keys().selectMark({1, HEAD_TURN}, true);
    EXPECT_EQ(keys().selectedMarks().size(), 1u) << "Shift+click again takes it out";
    // The summary mark at frame 20 is the one left selected. Deleting it removes the whole key,
    // and the head's mark at frame 1, taken out of the selection before, stays.
    keys().deleteSelectedMarks();
    EXPECT_EQ(rowFrames(keys().timeline(), EVERY_CHANNEL), (std::vector<int>{1}));
    windows->edits().undo();
    EXPECT_EQ(rowFrames(keys().timeline(), EVERY_CHANNEL), (std::vector<int>{1, 20}));

    // Spaces round a typed number are accepted. The keys after it go to the last frame, one frame
    // back and to the first, and a key with no such meaning returns false.
    EXPECT_TRUE(keys().typeFrame(" 12 "));
    EXPECT_EQ(keys().frame(), 12);
    EXPECT_TRUE(keys().stepKey(FL_End));
    EXPECT_EQ(keys().frame(), NEW_TIMELINE_LENGTH);
    EXPECT_TRUE(keys().stepKey(FL_Left));
    EXPECT_EQ(keys().frame(), NEW_TIMELINE_LENGTH - 1);
    EXPECT_TRUE(keys().stepKey(FL_Home));
    EXPECT_EQ(keys().frame(), 1);
    EXPECT_FALSE(keys().stepKey('a'));
    keys().hideTimeline();
}

// The first argument stands for a changed pose and the second for unsaved keys. This needs no
// window, so it is a plain test outside the fixture.
TEST(ExitQuestion, NamesWhatIsUnsaved)
{
    EXPECT_STREQ(exitQuestion(true, false), EXIT_QUESTION);
    EXPECT_STREQ(exitQuestion(false, true), EXIT_QUESTION_KEYS);
    EXPECT_STREQ(exitQuestion(true, true), EXIT_QUESTION_POSE_AND_KEYS);
}

TEST_F(KeysCommandsTest, TheTimelineWindowShowsTheFrameTheLengthAndTheMarks)
{
    // The keys are set before the window is shown, so its fields have to take frame 41 and the
    // length from the state they find on opening.
    keyTwoFrames();
    keys().showTimeline();
    TimelineWindow* timeline = keys().window();
    ASSERT_NE(timeline, nullptr);
    EXPECT_STREQ(timeline->window()->label(), "Timeline");
    EXPECT_TRUE(timeline->window()->shown());
    EXPECT_STREQ(timeline->frameField()->value(), "41");
    EXPECT_EQ(timeline->track()->value(), 41.0);
    EXPECT_EQ(timeline->track()->maximum(), double(NEW_TIMELINE_LENGTH));
    EXPECT_STREQ(timeline->lengthField()->value(), std::to_string(NEW_TIMELINE_LENGTH).c_str());
    EXPECT_LT(timeline->track()->frameX(1), timeline->track()->frameX(41));

    // Dragging the slider is a change of its value and its callback.
    timeline->track()->value(21);
    timeline->track()->do_callback();
    EXPECT_EQ(keys().frame(), 21);
    EXPECT_EQ(app->GetControlValue(LEFT_ELBOW), -40.0);
    EXPECT_STREQ(timeline->frameField()->value(), "21");

    // From frame 21 the key before is at 1, and from there the next is at 41, so the buttons step
    // over the frames between.
    timeline->previousButton()->do_callback();
    EXPECT_EQ(keys().frame(), 1);
    timeline->nextButton()->do_callback();
    EXPECT_EQ(keys().frame(), 41);

    // 60 lies past the last key at 41, so the length is accepted and the track's range follows it.
    timeline->lengthField()->value("60");
    timeline->lengthField()->do_callback();
    EXPECT_EQ(keys().timeline().length, 60);
    EXPECT_EQ(timeline->track()->maximum(), 60.0);

    // The Frame box shows a frame typed there; the speed choice's rows.
    timeline->frameField()->value("33");
    timeline->frameField()->do_callback();
    EXPECT_EQ(keys().frame(), 33);
    // Row 2 comes last on purpose: it is speed 1, so the shared application is left at the speed
    // the other tests expect.
    for (int row : {0, 1, 3, 2}) {
        timeline->speedChoice()->value(row);
        timeline->speedChoice()->do_callback();
        EXPECT_EQ(keys().playSpeed(), PLAY_SPEEDS[row]);
    }
    EXPECT_EQ(keys().playSpeed(), 1.0);
    timeline->window()->hide();
}

}  // namespace
