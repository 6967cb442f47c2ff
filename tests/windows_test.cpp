#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "draw/draw_settings.h"
#include "robot/robot_controls.h"
#include "tests/support/gl_window.h"
#include "tests/support/robot_application.h"
#include "tests/support/test_files.h"
#include "viewing/modeler_view.h"
#include "tests/support/plain_view.h"

namespace {

// File, View and Animate take rows 0 to 18; Edit, Camera and Pose follow.
const int MENU_ROWS = 35;

// The texts of the menu's rows by index, from tests/menu_rows.txt; each
// line there is an index, counting from 0 in order, and the row's label.
std::vector<std::string> menuRowTexts()
{
    std::ifstream list(sourceDir() + "/tests/menu_rows.txt");
    EXPECT_TRUE(list) << "no tests/menu_rows.txt under " << sourceDir();
    std::vector<std::string> texts;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        size_t blank = line.find(' ');
        EXPECT_EQ(line.substr(0, blank), std::to_string(texts.size())) << line;
        texts.push_back(blank == std::string::npos ? "" : line.substr(blank + 1));
    }
    return texts;
}

// Lets a window draw what it has pending. A window not yet exposed waits
// for its expose event, which does not come while another test's window on
// the shared X server covers it; raising it brings one.
void drawPending(Fl_Window* window)
{
    for (int i = 0; i < 1000 && window->damage() != 0; ++i) {
        if (i % 20 == 0)
            window->show();
        Fl::wait(0.01);
    }
}

void expectGeometry(Fl_Widget* widget, int x, int y, int w, int h)
{
    EXPECT_EQ(widget->x(), x);
    EXPECT_EQ(widget->y(), y);
    EXPECT_EQ(widget->w(), w);
    EXPECT_EQ(widget->h(), h);
}

TEST(ModelerWindowsConstruction, BuildsBothWindowsWithTheirWidgetsUnshown)
{
    ModelerWindows windows;
    EXPECT_EQ(Fl_Group::current(), nullptr) << "a group was left open";
    EXPECT_EQ(windows.files().bitmapChooser(), nullptr);

    struct Expected {
        const char* what;
        Fl_Widget* widget;
        Fl_Widget* parent;
        int x, y, w, h;
        const char* label;
    };
    const Expected widgets[] = {
        {"controlsWindow", windows.controlsWindow(), nullptr, -1, -1, 395, 326, "TORVEL Modeler (KB09)"},
        {"menuBar", windows.menuBar(), windows.controlsWindow(), 0, 0, 395, 25, nullptr},
        {"browser", windows.browser(), windows.controlsWindow(), 0, 25, 140, 300, "Controls"},
        {"scroll", windows.scroll(), windows.controlsWindow(), 145, 25, 250, 300, nullptr},
        {"pack", windows.pack(), windows.scroll(), 145, 25, 225, 300, nullptr},
        {"modelWindow", windows.modelWindow(), nullptr, -1, -1, 340, 296, "Model"},
        {"view", windows.view(), windows.modelWindow(), 0, 0, 340, 295, "ModelerView"},
    };
    for (const Expected& e : widgets) {
        SCOPED_TRACE(e.what);
        ASSERT_NE(e.widget, nullptr);
        EXPECT_EQ(e.widget->parent(), e.parent);
        // Top-level windows get only a size; the window manager places them.
        if (e.x >= 0) {
            expectGeometry(e.widget, e.x, e.y, e.w, e.h);
        } else {
            EXPECT_EQ(e.widget->w(), e.w);
            EXPECT_EQ(e.widget->h(), e.h);
        }
        if (e.label) {
            EXPECT_STREQ(e.widget->label(), e.label);
        } else {
            EXPECT_EQ(e.widget->label(), nullptr);
        }
    }
    EXPECT_EQ(windows.controlsWindow()->children(), 3);
    EXPECT_EQ(windows.modelWindow()->children(), 1);
    EXPECT_EQ(windows.pack()->children(), 0);

    for (Fl_Window* window : {windows.controlsWindow(), windows.modelWindow()}) {
        SCOPED_TRACE(window->label());
        // Plain windows: the OpenGL view does its own buffering.
        EXPECT_EQ(window->type(), FL_WINDOW);
        EXPECT_EQ(window->callback(), &ModelerWindows::windowCallback);
        EXPECT_EQ(window->user_data(), &windows);
        EXPECT_EQ(window->when(), FL_WHEN_NEVER);
        EXPECT_FALSE(window->shown());
    }
    EXPECT_EQ(windows.controlsWindow()->resizable(), windows.browser());
    EXPECT_EQ(windows.modelWindow()->resizable(), windows.view());

    EXPECT_EQ(windows.menuBar()->menu(), modelerMenu);
    EXPECT_EQ(windows.browser()->type(), FL_MULTI_BROWSER);
    EXPECT_EQ(windows.browser()->textsize(), 10);
    EXPECT_EQ(windows.browser()->callback(), &ModelerWindows::browserCallback);
    EXPECT_EQ(windows.browser()->user_data(), nullptr);
    EXPECT_EQ(windows.scroll()->type(), Fl_Scroll::VERTICAL_ALWAYS);
    EXPECT_EQ(windows.scroll()->when(), FL_WHEN_CHANGED);
    EXPECT_EQ(windows.pack()->type(), Fl_Pack::VERTICAL);
    EXPECT_EQ(windows.pack()->spacing(), 0);
}

TEST(ModelerMenu, RowsHaveTheirTextsFlagsAndInitialMarks)
{
    // The texts come from the list of the menu's rows that the end-to-end
    // helpers and scripts/check-run use too; "-" ends a menu.
    const std::vector<std::string> texts = menuRowTexts();
    ASSERT_EQ(int(texts.size()), MENU_ROWS);
    struct Row {
        int flags;
        bool command;
        int shortcut = 0;
    };
    const Row rows[MENU_ROWS] = {
        {FL_SUBMENU, false},  // File
        {0, true},  // Save Raytracer File
        {FL_MENU_DIVIDER, true},  // Save Bitmap File
        {0, true},  // Open Position File
        {FL_MENU_DIVIDER, true},  // Save Position File
        {0, true},  // Exit
        {0, false},  // -
        {FL_SUBMENU, false},  // View
        {FL_MENU_RADIO | FL_MENU_VALUE, true},  // Normal
        {FL_MENU_RADIO, true},  // Flat Shaded
        {FL_MENU_RADIO | FL_MENU_DIVIDER, true},  // Wireframe
        {FL_MENU_RADIO, true},  // High Quality
        {FL_MENU_RADIO | FL_MENU_VALUE, true},  // Medium Quality
        {FL_MENU_RADIO, true},  // Low Quality
        {FL_MENU_RADIO, true},  // Poor Quality
        {0, false},  // -
        {FL_SUBMENU, false},  // Animate
        {FL_MENU_TOGGLE, true},  // Enable
        {0, false},  // -
        {FL_SUBMENU, false},  // Edit
        {FL_MENU_INACTIVE, true, FL_CTRL + 'z'},  // Undo
        {FL_MENU_INACTIVE | FL_MENU_DIVIDER, true, FL_CTRL + FL_SHIFT + 'z'},  // Redo
        {0, true},  // Reset Pose
        {0, true},  // Reset Camera
        {0, false},  // -
        {FL_SUBMENU, false},  // Camera
        {0, true, '1'},  // Front View
        {0, true, FL_CTRL + '1'},  // Back View
        {0, true, FL_CTRL + '3'},  // Left View
        {0, true, '3'},  // Right View
        {FL_MENU_DIVIDER, true, '7'},  // Top View
        {0, true, 'f'},  // Frame All
        {0, false},  // -
        {FL_SUBMENU_POINTER, false},  // Pose: its rows are the pose commands'
        {0, false},  // -
    };
    for (int i = 0; i < MENU_ROWS; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const Fl_Menu_Item& item = modelerMenu[i];
        if (texts[i] == "-") {
            EXPECT_EQ(item.text, nullptr);
            continue;
        }
        EXPECT_STREQ(item.text, texts[i].c_str());
        EXPECT_EQ(item.flags, rows[i].flags);
        EXPECT_EQ(item.callback_ != nullptr, rows[i].command);
        EXPECT_EQ(item.shortcut_, rows[i].shortcut);
        if (rows[i].flags != FL_SUBMENU_POINTER) {
            EXPECT_EQ(item.user_data_, nullptr);
        }
        EXPECT_EQ(item.labeltype_, FL_NORMAL_LABEL);
        EXPECT_EQ(item.labelfont_, 0);
        EXPECT_EQ(item.labelsize_, 14);
        EXPECT_EQ(item.labelcolor_, 0u);
    }
    EXPECT_EQ(animateItem, &modelerMenu[17]);
    EXPECT_EQ(undoItem, &modelerMenu[20]);
    EXPECT_EQ(redoItem, &modelerMenu[21]);
    // The table ends where the menu's own walk says it does.
    EXPECT_EQ(modelerMenu[0].size(), MENU_ROWS);
}

// The real application's windows, shown, with a plain view and the robot's
// controls. The menu marks and draw settings are put back after each test.
class ModelerWindowsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        windows = initRobotApplication(createPlainView);
        app = ModelerApplication::Instance();
    }

    void SetUp() override
    {
        for (int i = 0; i < MENU_ROWS; ++i)
            savedFlags[i] = modelerMenu[i].flags;
        savedMode = DrawSettings::instance()->drawMode;
        savedQuality = DrawSettings::instance()->quality;
        showBoth();
    }

    // Shown again after a test closed them.
    static void showBoth()
    {
        if (!bothShown()) {
            windows->show();
            showAndWait(windows->controlsWindow());
            showAndWait(windows->view());
        }
        forgetDamage(windows->view());
    }

    void TearDown() override
    {
        for (int i = 0; i < MENU_ROWS; ++i)
            modelerMenu[i].flags = savedFlags[i];
        DrawSettings::instance()->drawMode = savedMode;
        DrawSettings::instance()->quality = savedQuality;
        app->animating = false;
        windows->browser()->deselect();
        windows->browserChanged();
    }

    // The way a click on the item reaches its command.
    static void pick(const char* path)
    {
        const Fl_Menu_Item* item = windows->menuBar()->find_item(path);
        ASSERT_NE(item, nullptr) << path;
        windows->menuBar()->picked(item);
    }

    static bool marked(const char* path) { return windows->menuBar()->find_item(path)->value() != 0; }

    static bool bothShown()
    {
        return windows->controlsWindow()->shown() && windows->modelWindow()->shown();
    }
    static bool bothHidden()
    {
        return !windows->controlsWindow()->shown() && !windows->modelWindow()->shown();
    }

    static ModelerApplication* app;
    static ModelerWindows* windows;
    int savedFlags[MENU_ROWS];
    DrawMode savedMode;
    Quality savedQuality;
};

ModelerApplication* ModelerWindowsTest::app = nullptr;
ModelerWindows* ModelerWindowsTest::windows = nullptr;

TEST_F(ModelerWindowsTest, ViewCommandsSetTheDrawSettingsAndRedrawTheView)
{
    struct Command {
        const char* path;
        DrawMode mode;
        Quality quality;
    };
    // Each row moves exactly one field away from the row before it.
    const Command commands[] = {
        {"View/Wireframe", WIREFRAME, MEDIUM},   {"View/Poor Quality", WIREFRAME, POOR},
        {"View/Flat Shaded", FLAT, POOR},        {"View/High Quality", FLAT, HIGH},
        {"View/Normal", NORMAL, HIGH},           {"View/Low Quality", NORMAL, LOW},
        {"View/Medium Quality", NORMAL, MEDIUM},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.path);
        forgetDamage(windows->view());
        pick(c.path);
        EXPECT_EQ(DrawSettings::instance()->drawMode, c.mode);
        EXPECT_EQ(DrawSettings::instance()->quality, c.quality);
        EXPECT_NE(windows->view()->damage(), 0);
    }
}

TEST_F(ModelerWindowsTest, DrawModesAndQualitiesAreSeparateRadioGroups)
{
    pick("View/Wireframe");
    EXPECT_FALSE(marked("View/Normal"));
    EXPECT_TRUE(marked("View/Wireframe"));
    EXPECT_TRUE(marked("View/Medium Quality"));

    pick("View/Low Quality");
    EXPECT_FALSE(marked("View/Medium Quality"));
    EXPECT_TRUE(marked("View/Low Quality"));
    EXPECT_TRUE(marked("View/Wireframe"));
}

TEST_F(ModelerWindowsTest, AnimateFollowsTheCheckMarkAndRedrawsNothingAtTheClick)
{
    pick("Animate/Enable");
    EXPECT_TRUE(animateItem->value());
    EXPECT_TRUE(app->IsAnimating());
    EXPECT_EQ(windows->view()->damage(), 0);

    pick("Animate/Enable");
    EXPECT_FALSE(animateItem->value());
    EXPECT_FALSE(app->IsAnimating());
    EXPECT_EQ(windows->view()->damage(), 0);
}

TEST_F(ModelerWindowsTest, BrowserShowsTheSelectedPairsInControlOrderFromTheTop)
{
    const int headTurn = 3;
    const int leftElbow = 12;
    ASSERT_STREQ(windows->browser()->text(headTurn + 1), "Head Turn");
    ASSERT_STREQ(windows->browser()->text(leftElbow + 1), "Left Elbow");

    // Selected bottom first: the order on screen is the controls' own.
    windows->browser()->select(leftElbow + 1);
    windows->browser()->do_callback();
    windows->browser()->select(headTurn + 1);
    windows->browser()->do_callback();
    // The pack places its visible children when it draws.
    drawPending(windows->controlsWindow());
    ASSERT_EQ(windows->controlsWindow()->damage(), 0) << "the controls window never drew";

    const std::set<int> shown = {headTurn, leftElbow};
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        const bool expected = shown.count(i) != 0;
        EXPECT_EQ(app->labelBoxes[i]->visible() != 0, expected) << "label " << i;
        EXPECT_EQ(app->sliders[i]->visible() != 0, expected) << "slider " << i;
    }
    const int top = windows->scroll()->y();
    const int left = windows->scroll()->x();
    Fl_Widget* const column[] = {app->labelBoxes[headTurn], app->sliders[headTurn],
                                 app->labelBoxes[leftElbow], app->sliders[leftElbow]};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        expectGeometry(column[row], left, top + 20 * row, 225, 20);
    }

    windows->browser()->deselect();
    windows->browser()->do_callback();
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        EXPECT_FALSE(app->labelBoxes[i]->visible()) << "label " << i;
        EXPECT_FALSE(app->sliders[i]->visible()) << "slider " << i;
    }
}

TEST_F(ModelerWindowsTest, ExitHidesBothWindows)
{
    pick("File/Exit");
    EXPECT_TRUE(bothHidden());
}

TEST_F(ModelerWindowsTest, TheCloseEventOnEitherWindowHidesBoth)
{
    for (bool model : {true, false}) {
        Fl_Window* window = model ? windows->modelWindow() : windows->controlsWindow();
        SCOPED_TRACE(window->label());
        showBoth();
        EXPECT_EQ(Fl::handle(FL_CLOSE, window), 1);
        EXPECT_TRUE(bothHidden());
    }
}

TEST_F(ModelerWindowsTest, EscapeInEitherWindowClosesNothing)
{
    for (Fl_Window* window : {windows->modelWindow(), windows->controlsWindow()}) {
        SCOPED_TRACE(window->label());
        // The toolkit answers an unused Escape by calling the window's callback.
        Fl::e_keysym = FL_Escape;
        EXPECT_EQ(Fl::handle(FL_SHORTCUT, window), 1);
        Fl::e_keysym = 0;
        processEvents();
        EXPECT_TRUE(bothShown());
    }
}

}  // namespace
