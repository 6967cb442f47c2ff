#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <FL/x.H>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "export/bitmap_capture.h"
#include "export/bmp.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"
#include "tests/support/gl_window.h"
#include "tests/support/robot_application.h"
#include "tests/support/test_files.h"
#include "tests/support/screen_lock.h"

namespace {

typedef std::vector<unsigned char> Pixels;

// The robot's view as initialisation installs it: the whole model window.
const int VIEW_WIDTH = 340;
const int VIEW_HEIGHT = 296;
// Without a window manager windows map at (0, 0) and dialogs around the
// pointer in the middle of the screen; the model window goes to the
// bottom-right corner, out of their way, so nothing covers the frame read
// back from the screen.
const int SCREEN_MARGIN = 10;

long fileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// What the screen shows, read from the X server rather than from OpenGL
// (Mesa's software driver reads its front buffer back as black), turned
// into the capture's layout: bottom row first, red, green, blue.
Pixels screenPixels(ModelerView* view)
{
    int width = view->w();
    int height = view->h();
    Pixels pixels(static_cast<size_t>(width) * height * 3);
    XImage* image = XGetImage(fl_display, fl_xid(view), 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return Pixels();
    unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* target = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
            for (int c = 0; c < 3; ++c) {
                unsigned long mask = masks[c];
                int shift = 0;
                while (mask != 0 && (mask & 1) == 0) {
                    mask >>= 1;
                    ++shift;
                }
                unsigned long level = (pixel & masks[c]) >> shift;
                target[c] = static_cast<unsigned char>(level * 255 / (mask != 0 ? mask : 1));
            }
        }
    }
    XDestroyImage(image);
    return pixels;
}

// Raised first, so that the frame reaches the screen uncovered.
void redrawOnScreen(ModelerView* view)
{
    view->window()->show();
    view->redraw();
    Fl::flush();
    glFinish();
}

// The robot must be in the frame, or equal frames would prove nothing.
size_t litPixels(const Pixels& pixels)
{
    size_t lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 3)
        if (pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0)
            ++lit;
    return lit;
}

// Pixels that differ, or every pixel when the sizes do not match.
size_t differingPixels(const Pixels& a, const Pixels& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size()) / 3;
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
            ++differing;
    return differing;
}

Fl_Window* shownWindowLabelled(const char* label)
{
    for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window))
        if (window->label() != nullptr && std::string(window->label()) == label)
            return window;
    return nullptr;
}

Fl_Widget* findWidget(Fl_Group* group, const std::function<bool(Fl_Widget*)>& wanted)
{
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (wanted(child))
            return child;
        if (Fl_Group* inner = child->as_group())
            if (Fl_Widget* found = findWidget(inner, wanted))
                return found;
    }
    return nullptr;
}

// Plays the user's part while a command waits in its own event loop: a
// timer polls until `step` reports it has acted. Should it never manage to,
// it gives up and from then on closes every other window, the dialog and
// any alert after it, so the command cannot hang.
class UserScript {
public:
    explicit UserScript(std::function<bool()> step) : step_(std::move(step)) {}
    ~UserScript() { Fl::remove_timeout(poll, this); }
    UserScript(const UserScript&) = delete;
    UserScript& operator=(const UserScript&) = delete;

    void start() { Fl::add_timeout(POLL_PERIOD, poll, this); }
    bool done() const { return done_; }

private:
    static constexpr double POLL_PERIOD = 0.02;
    static constexpr int GIVE_UP_AFTER = 500;

    static void poll(void* data) { static_cast<UserScript*>(data)->pollNow(); }
    void pollNow()
    {
        if (polls_ < GIVE_UP_AFTER) {
            done_ = step_();
            if (done_)
                return;
            ++polls_;
        } else {
            closeOtherWindows();
        }
        Fl::repeat_timeout(POLL_PERIOD, poll, this);
    }

    static void closeOtherWindows()
    {
        ModelerWindows* windows = ModelerApplication::Instance()->windows;
        std::vector<Fl_Window*> others;
        for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window))
            if (window != windows->controlsWindow() && window != windows->modelWindow() && window != windows->view())
                others.push_back(window);
        for (Fl_Window* window : others)
            window->hide();
    }

    std::function<bool()> step_;
    bool done_ = false;
    int polls_ = 0;
};

// The robot application, started once for the whole program: every
// suite below shares its windows.
ModelerWindows* robotWindows()
{
    static ModelerWindows* windows = [] {
        waitForTheScreen();
        ModelerWindows* started = initRobotApplication(createRobotView);
        Fl_Window* modelWindow = started->modelWindow();
        modelWindow->position(Fl::w() - modelWindow->w() - SCREEN_MARGIN,
                              Fl::h() - modelWindow->h() - SCREEN_MARGIN);
        showApplication(started);
        return started;
    }();
    return windows;
}

class BitmapCaptureTest : public testing::Test {
protected:
    void SetUp() override
    {
        windows = robotWindows();
        view = windows->view();
        for (int i = 0; i < NUM_CONTROLS; ++i)
            ModelerApplication::Instance()->SetControlValue(i, controls[i].value);
        path = testFilePath("bitmap_capture_test_", ".bmp");
        std::remove(path.c_str());
        redrawOnScreen(view);
    }

    void TearDown() override { std::remove(path.c_str()); }

    Pixels readBack(int* width, int* height)
    {
        unsigned char* read = readBmp(path.c_str(), width, height);
        if (read == nullptr)
            return Pixels();
        Pixels pixels(read, read + static_cast<size_t>(*width) * *height * 3);
        delete[] read;
        return pixels;
    }

    ModelerWindows* windows = nullptr;
    ModelerView* view = nullptr;
    std::string path;
};

TEST_F(BitmapCaptureTest, CaptureIsTheFrameTheScreenShows)
{
    Pixels captured = captureFrame(view->frameSource());
    ASSERT_EQ(captured.size(), static_cast<size_t>(view->w()) * view->h() * 3);
    EXPECT_GT(litPixels(captured), captured.size() / 3 / 50);

    GLint alignment = 0;
    GLint rowLength = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    EXPECT_EQ(alignment, 1);
    EXPECT_EQ(rowLength, view->w());

    redrawOnScreen(view);
    EXPECT_EQ(differingPixels(screenPixels(view), captured), 0u);
}

TEST_F(BitmapCaptureTest, CaptureDrawsTheCurrentPoseWithoutShowingIt)
{
    Pixels before = screenPixels(view);
    ModelerApplication::Instance()->SetControlValue(0, 60);
    Pixels captured = captureFrame(view->frameSource());

    EXPECT_GT(differingPixels(captured, before), 0u) << "the capture did not draw the new pose";
    EXPECT_EQ(differingPixels(screenPixels(view), before), 0u) << "the capture reached the screen";
    redrawOnScreen(view);
    EXPECT_EQ(differingPixels(screenPixels(view), captured), 0u);
}

TEST_F(BitmapCaptureTest, SavedFileHoldsTheCapturedPixels)
{
    ASSERT_EQ(windows->files().saveBitmapFileTo(path.c_str()), SAVED);
    Pixels captured = captureFrame(view->frameSource());

    int width = 0;
    int height = 0;
    Pixels saved = readBack(&width, &height);
    EXPECT_EQ(width, VIEW_WIDTH);
    EXPECT_EQ(height, VIEW_HEIGHT);
    EXPECT_EQ(fileSize(path), 54 + 1020 * VIEW_HEIGHT);
    EXPECT_EQ(differingPixels(saved, captured), 0u);
}

TEST_F(BitmapCaptureTest, SaveIntoAMissingDirectoryFailsToOpen)
{
    std::string inMissing = testing::TempDir() + "bitmap_capture_test_no_such_dir/view.bmp";
    EXPECT_EQ(windows->files().saveBitmapFileTo(inMissing.c_str()), OPEN_FAILED);
    EXPECT_EQ(fileSize(inMissing), -1);
}

// A draw that OpenGL reports an error for is no picture: nothing is
// written, and the reason names the picture's size. An error left by
// earlier calls does not count against the next capture.
TEST_F(BitmapCaptureTest, AnOpenGlErrorWhileDrawingWritesNoFile)
{
    FrameSource failing = view->frameSource();
    const std::function<void()> draw = failing.drawNow;
    failing.drawNow = [draw] {
        draw();
        glEnd();  // with no glBegin: GL_INVALID_OPERATION
    };
    std::string failure;
    EXPECT_EQ(exportBitmapFile(failing, path.c_str(), &failure), DRAW_FAILED);
    EXPECT_EQ(failure, "OpenGL failed to draw a picture of " + std::to_string(VIEW_WIDTH) + " x " +
                           std::to_string(VIEW_HEIGHT) + " (OpenGL error 0x0502)");
    EXPECT_EQ(fileSize(path), -1);

    glEnd();
    failure.clear();
    EXPECT_EQ(exportBitmapFile(view->frameSource(), path.c_str(), &failure), SAVED) << failure;
    EXPECT_EQ(fileSize(path), 54 + 1020 * VIEW_HEIGHT);
}

struct ViewSize {
    int width;
    int height;
};

class BitmapCaptureSizeTest : public BitmapCaptureTest, public testing::WithParamInterface<ViewSize> {
protected:
    void TearDown() override
    {
        resizeView(VIEW_WIDTH, VIEW_HEIGHT);
        BitmapCaptureTest::TearDown();
    }

    void resizeView(int width, int height)
    {
        windows->modelWindow()->size(width, height);
        view->resize(0, 0, width, height);
        processEvents();
        redrawOnScreen(view);
    }
};

TEST_P(BitmapCaptureSizeTest, ViewSizeSetsTheFileSize)
{
    const ViewSize size = GetParam();
    resizeView(size.width, size.height);
    ASSERT_EQ(view->w(), size.width);
    ASSERT_EQ(view->h(), size.height);

    ASSERT_EQ(windows->files().saveBitmapFileTo(path.c_str()), SAVED);
    int width = 0;
    int height = 0;
    Pixels saved = readBack(&width, &height);
    EXPECT_EQ(width, size.width);
    EXPECT_EQ(height, size.height);
    long rowLength = (size.width * 3 + 3) / 4 * 4;
    EXPECT_EQ(fileSize(path), 54 + rowLength * size.height);
    EXPECT_GT(litPixels(saved), saved.size() / 3 / 50);
    EXPECT_EQ(differingPixels(saved, screenPixels(view)), 0u);
}

// Rows of no, one, two and three padding bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, BitmapCaptureSizeTest,
                         testing::Values(ViewSize{320, 240}, ViewSize{301, 200}, ViewSize{302, 180},
                                         ViewSize{303, 250}),
                         [](const testing::TestParamInfo<ViewSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The dialog: the user either closes it or enters a name and presses OK.
class BitmapDialogTest : public BitmapCaptureTest {
protected:
    Fl_Window* dialog() const
    {
        if (windows->files().bitmapChooser() == nullptr || !windows->files().bitmapChooser()->visible())
            return nullptr;
        return shownWindowLabelled("Save BMP File");
    }

    // Closing the window is what the window manager's close button does.
    UserScript closeDialog()
    {
        return UserScript([this] {
            Fl_Window* window = dialog();
            if (window == nullptr)
                return false;
            window->do_callback();
            return true;
        });
    }

    UserScript chooseFile(const std::string& chosen)
    {
        return UserScript([this, chosen] {
            Fl_Window* window = dialog();
            if (window == nullptr)
                return false;
            windows->files().bitmapChooser()->value(chosen.c_str());
            Fl_Widget* ok = findWidget(
                window, [](Fl_Widget* w) { return dynamic_cast<Fl_Return_Button*>(w) != nullptr; });
            if (ok == nullptr)
                return false;
            ok->do_callback();
            return true;
        });
    }
};

TEST_F(BitmapDialogTest, ChosenFileGetsTheCapture)
{
    UserScript user = chooseFile(path);
    user.start();
    windows->files().saveBitmapFile();
    ASSERT_TRUE(user.done());

    Fl_File_Chooser* chooser = windows->files().bitmapChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_STREQ(chooser->label(), "Save BMP File");
    EXPECT_STREQ(chooser->filter(), "*.bmp");
    EXPECT_EQ(chooser->type(), Fl_File_Chooser::CREATE);
    EXPECT_EQ(chooser->preview(), 0);

    int width = 0;
    int height = 0;
    Pixels saved = readBack(&width, &height);
    EXPECT_EQ(width, VIEW_WIDTH);
    EXPECT_EQ(height, VIEW_HEIGHT);
    EXPECT_EQ(differingPixels(saved, captureFrame(view->frameSource())), 0u);
}

TEST_F(BitmapDialogTest, ClosedDialogWritesNothingAndTheChooserIsKept)
{
    UserScript first = chooseFile(path);
    first.start();
    windows->files().saveBitmapFile();
    ASSERT_TRUE(first.done());
    Fl_File_Chooser* chooser = windows->files().bitmapChooser();
    std::remove(path.c_str());

    UserScript user = closeDialog();
    user.start();
    windows->files().saveBitmapFile();
    ASSERT_TRUE(user.done());
    EXPECT_EQ(windows->files().bitmapChooser(), chooser);
    EXPECT_EQ(fileSize(path), -1) << "a closed dialog still saved the last name";
}

// A late poll can run twice in one pass of the dialog's loop, so the script
// waits for the preview to go off rather than expecting it at the next poll.
TEST_F(BitmapDialogTest, PreviewIsSwitchedOffWhileTheDialogWaits)
{
    bool switchedOn = false;
    UserScript user([&] {
        if (dialog() == nullptr)
            return false;
        if (!switchedOn) {
            windows->files().bitmapChooser()->preview(1);
            switchedOn = true;
            return false;
        }
        if (windows->files().bitmapChooser()->preview() != 0)
            return false;
        dialog()->do_callback();
        return true;
    });
    user.start();
    windows->files().saveBitmapFile();
    EXPECT_TRUE(user.done()) << "the preview stayed on";
}

// The chooser is kept, but what the user changed in it last time is not:
// every save starts in the working directory and shows BMP files.
TEST_F(BitmapDialogTest, EveryShowStartsInTheWorkingDirectoryWithTheBmpFilter)
{
    char workingDirectory[4096];
    ASSERT_NE(getcwd(workingDirectory, sizeof workingDirectory), nullptr);
    std::string elsewhere = testing::TempDir() + "bitmap_capture_test_elsewhere";
    mkdir(elsewhere.c_str(), 0755);

    UserScript wander([&] {
        if (dialog() == nullptr)
            return false;
        windows->files().bitmapChooser()->directory(elsewhere.c_str());
        windows->files().bitmapChooser()->filter("*.png");
        dialog()->do_callback();
        return true;
    });
    wander.start();
    windows->files().saveBitmapFile();
    ASSERT_TRUE(wander.done());
    ASSERT_STRNE(windows->files().bitmapChooser()->directory(), workingDirectory);

    std::string shownDirectory, shownFilter;
    UserScript look([&] {
        if (dialog() == nullptr)
            return false;
        shownDirectory = windows->files().bitmapChooser()->directory();
        shownFilter = windows->files().bitmapChooser()->filter();
        dialog()->do_callback();
        return true;
    });
    look.start();
    windows->files().saveBitmapFile();
    ASSERT_TRUE(look.done());
    EXPECT_EQ(shownDirectory, workingDirectory);
    EXPECT_EQ(shownFilter, "*.bmp");
    rmdir(elsewhere.c_str());
}

TEST_F(BitmapDialogTest, FailedSaveShowsTheErrorAlertAndSaysItOnStandardError)
{
    const std::string folder = testing::TempDir() + "bitmap_capture_test_no_such_dir";
    const std::string inMissing = folder + "/view.bmp";
    // The message, then the file and why on a second line.
    const std::string text = "Error opening file.\n" + inMissing + ": cannot be created: the folder " +
                             folder + " does not exist";
    UserScript chooser = chooseFile(inMissing);
    UserScript user([&] {
        if (!chooser.done())
            return false;
        for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window)) {
            Fl_Widget* message = findWidget(window, [&](Fl_Widget* w) {
                return w->label() != nullptr && std::string(w->label()) == text;
            });
            if (message != nullptr) {
                window->hide();
                return true;
            }
        }
        return false;
    });
    chooser.start();
    user.start();
    testing::internal::CaptureStderr();
    windows->files().saveBitmapFile();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(chooser.done());
    EXPECT_TRUE(user.done()) << "no alert said \"" << text << "\"";
    // Started from a terminal, the program says it there as well.
    EXPECT_EQ(said, "modeler: Error opening file.\nmodeler: " + inMissing + ": cannot be created: the folder " +
                        folder + " does not exist\n");
}

}  // namespace
