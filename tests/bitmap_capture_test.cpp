#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>

#include <sys/stat.h>

#include <cstdio>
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

namespace {

typedef std::vector<unsigned char> Pixels;

const int VIEW_WIDTH = 340;
const int VIEW_HEIGHT = 295;
// Without a window manager both windows map at (0, 0); the model window
// goes aside so that no other window covers the frame read back.
const int MODEL_WINDOW_X = 500;

long fileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// What the screen shows: the front buffer after a normal redraw and swap.
Pixels frontBuffer(ModelerView* view)
{
    view->make_current();
    Pixels pixels(static_cast<size_t>(view->w()) * view->h() * 3);
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, view->w(), view->h(), GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void redrawOnScreen(ModelerView* view)
{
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
// it closes every other window after a while so the command cannot hang.
class UserScript {
public:
    explicit UserScript(std::function<bool()> step) : step_(std::move(step)) {}
    ~UserScript() { Fl::remove_timeout(poll, this); }

    void start() { Fl::add_timeout(POLL_PERIOD, poll, this); }
    bool done() const { return done_; }

private:
    static constexpr double POLL_PERIOD = 0.02;
    static constexpr int GIVE_UP_AFTER = 500;

    static void poll(void* data) { static_cast<UserScript*>(data)->pollNow(); }
    void pollNow()
    {
        done_ = step_();
        if (done_)
            return;
        if (++polls_ < GIVE_UP_AFTER) {
            Fl::repeat_timeout(POLL_PERIOD, poll, this);
            return;
        }
        ModelerWindows* windows = ModelerApplication::Instance()->windows;
        std::vector<Fl_Window*> others;
        for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window))
            if (window != windows->controlsWindow && window != windows->modelWindow && window != windows->view)
                others.push_back(window);
        for (Fl_Window* window : others)
            window->hide();
    }

    std::function<bool()> step_;
    bool done_ = false;
    int polls_ = 0;
};

class BitmapCaptureTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fillRobotControls();
        ModelerApplication* app = ModelerApplication::Instance();
        app->Init(createRobotView, controls, NUM_CONTROLS);
        app->windows->modelWindow->position(MODEL_WINDOW_X, 0);
        app->windows->show();
        showAndWait(app->windows->modelWindow);
        showAndWait(app->windows->view);
    }

    void SetUp() override
    {
        windows = ModelerApplication::Instance()->windows;
        view = windows->view;
        for (int i = 0; i < NUM_CONTROLS; ++i)
            ModelerApplication::Instance()->SetControlValue(i, controls[i].value);
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path = testing::TempDir() + "bitmap_capture_test_" + name + ".bmp";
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
    Pixels captured = captureView(view);
    ASSERT_EQ(captured.size(), static_cast<size_t>(view->w()) * view->h() * 3);
    EXPECT_GT(litPixels(captured), captured.size() / 3 / 50);

    GLint alignment = 0;
    GLint rowLength = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    EXPECT_EQ(alignment, 1);
    EXPECT_EQ(rowLength, view->w());

    redrawOnScreen(view);
    Pixels front = frontBuffer(view);
    size_t diff = 0, first = 0;
    for (size_t i = 0; i < front.size(); ++i) if (front[i] != captured[i]) { if (!diff) first = i; ++diff; }
    view->make_current(); view->draw(); view->swap_buffers(); glFinish();
    fprintf(stderr, "explicit swap: lit front %zu damage %d\n", litPixels(frontBuffer(view)), int(view->damage()));
    view->redraw(); fprintf(stderr, "damage after redraw %d shown %d visible %d\n", int(view->damage()), view->shown(), view->visible()); Fl::flush(); fprintf(stderr, "damage after flush %d\n", int(view->damage()));
    fprintf(stderr, "diff %zu first %zu lit front %zu lit capture %zu second capture equal %d\n", diff, first, litPixels(front), litPixels(captured), int(captureView(view) == captured));
    EXPECT_TRUE(frontBuffer(view) == captured);
}

TEST_F(BitmapCaptureTest, CaptureDrawsTheCurrentPoseWithoutShowingIt)
{
    Pixels before = frontBuffer(view);
    ModelerApplication::Instance()->SetControlValue(0, 60);
    Pixels captured = captureView(view);

    EXPECT_FALSE(captured == before) << "the capture did not draw the new pose";
    EXPECT_TRUE(frontBuffer(view) == before) << "the capture reached the screen";
    redrawOnScreen(view);
    EXPECT_TRUE(frontBuffer(view) == captured);
}

TEST_F(BitmapCaptureTest, SavedFileHoldsTheCapturedPixels)
{
    ASSERT_EQ(windows->saveBitmapFileTo(path.c_str()), SAVED);
    Pixels captured = captureView(view);

    int width = 0;
    int height = 0;
    Pixels saved = readBack(&width, &height);
    EXPECT_EQ(width, VIEW_WIDTH);
    EXPECT_EQ(height, VIEW_HEIGHT);
    EXPECT_EQ(fileSize(path), 300954);
    EXPECT_TRUE(saved == captured);
}

TEST_F(BitmapCaptureTest, SaveIntoAMissingDirectoryFailsToOpen)
{
    std::string inMissing = testing::TempDir() + "bitmap_capture_test_no_such_dir/view.bmp";
    EXPECT_EQ(windows->saveBitmapFileTo(inMissing.c_str()), OPEN_FAILED);
    EXPECT_EQ(fileSize(inMissing), -1);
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
        windows->modelWindow->size(width, height);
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

    ASSERT_EQ(windows->saveBitmapFileTo(path.c_str()), SAVED);
    int width = 0;
    int height = 0;
    Pixels saved = readBack(&width, &height);
    EXPECT_EQ(width, size.width);
    EXPECT_EQ(height, size.height);
    long rowLength = (size.width * 3 + 3) / 4 * 4;
    EXPECT_EQ(fileSize(path), 54 + rowLength * size.height);
    EXPECT_TRUE(saved == captureView(view));
}

// Rows of no, one, two and three padding bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, BitmapCaptureSizeTest,
                         testing::Values(ViewSize{320, 240}, ViewSize{301, 200}, ViewSize{302, 101},
                                         ViewSize{303, 250}));

// The dialog: the user either closes it or enters a name and presses OK.
class BitmapDialogTest : public BitmapCaptureTest {
protected:
    Fl_Window* dialog() const
    {
        if (windows->bitmapChooser == nullptr || !windows->bitmapChooser->visible())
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
            windows->bitmapChooser->value(chosen.c_str());
            Fl_Widget* ok = findWidget(window, [](Fl_Widget* w) { return dynamic_cast<Fl_Return_Button*>(w) != nullptr; });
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
    windows->saveBitmapFile();
    ASSERT_TRUE(user.done());

    Fl_File_Chooser* chooser = windows->bitmapChooser;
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
    EXPECT_TRUE(saved == captureView(view));
}

TEST_F(BitmapDialogTest, ClosedDialogWritesNothingAndTheChooserIsKept)
{
    UserScript first = chooseFile(path);
    first.start();
    windows->saveBitmapFile();
    ASSERT_TRUE(first.done());
    Fl_File_Chooser* chooser = windows->bitmapChooser;
    std::remove(path.c_str());

    UserScript user = closeDialog();
    user.start();
    windows->saveBitmapFile();
    ASSERT_TRUE(user.done());
    EXPECT_EQ(windows->bitmapChooser, chooser);
    EXPECT_EQ(fileSize(path), -1) << "a closed dialog still saved the last name";
}

TEST_F(BitmapDialogTest, PreviewIsSwitchedOffWhileTheDialogWaits)
{
    bool switchedOn = false;
    bool offAgain = false;
    UserScript user([&] {
        if (dialog() == nullptr)
            return false;
        if (!switchedOn) {
            windows->bitmapChooser->preview(1);
            switchedOn = true;
            return false;
        }
        offAgain = windows->bitmapChooser->preview() == 0;
        dialog()->do_callback();
        return true;
    });
    user.start();
    windows->saveBitmapFile();
    ASSERT_TRUE(user.done());
    EXPECT_TRUE(offAgain);
}

TEST_F(BitmapDialogTest, FailedSaveShowsTheErrorAlert)
{
    std::string inMissing = testing::TempDir() + "bitmap_capture_test_no_such_dir/view.bmp";
    UserScript chooser = chooseFile(inMissing);
    std::string alertText;
    UserScript user([&] {
        if (!chooser.done())
            return false;
        for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window)) {
            Fl_Widget* message = findWidget(window, [](Fl_Widget* w) {
                return w->label() != nullptr && std::string(w->label()) == "Error opening file.";
            });
            if (message != nullptr) {
                alertText = message->label();
                window->hide();
                return true;
            }
        }
        return false;
    });
    chooser.start();
    user.start();
    windows->saveBitmapFile();
    ASSERT_TRUE(chooser.done());
    EXPECT_TRUE(user.done());
    EXPECT_EQ(alertText, "Error opening file.");
}

} // namespace
