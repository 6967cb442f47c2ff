/*
 * Checks the controls and model windows by building them, reading the static menu table row by
 * row, and driving the running application through menu picks, browser selections and toolkit
 * events. The first two tests need no shown window: one constructs its own ModelerWindows, the
 * other walks modelerMenu and compares it with a text list. The remaining tests share one
 * application and one pair of shown windows, so each starts from the state the previous one left.
 * The fixture therefore saves flags and settings before a test, restores them after it, and clears
 * the view's damage so that a redraw can be traced to the action under test.
 */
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

// The texts of the menu's rows by index, from tests/menu_rows.txt; each
// line there is an index, counting from 0 in order, and the row's label.
std::vector<std::string> menuRowTexts()
{
    // The stream is tested with EXPECT, so a missing list is reported and an empty vector
    // returned; the caller's size comparison then stops the test.
    std::ifstream list(sourceDir() + "/tests/menu_rows.txt");
    EXPECT_TRUE(list) << "no tests/menu_rows.txt under " << sourceDir();
    std::vector<std::string> texts;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // The text before the first blank must equal the number of rows read so far: "3 Open
        // Position File" is accepted when three texts are already held. A line with an index and
        // no blank gives an empty text, because find returns npos and substr then takes the whole
        // line as the index.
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
    // Each wait lasts at most 0.01 s, so this gives up after about ten seconds, raising the window
    // on every twentieth pass. It returns nothing on giving up: a caller that depends on the
    // drawing must check damage() itself.
    for (int i = 0; i < 1000 && window->damage() != 0; ++i) {
        if (i % 20 == 0)
            window->show();
        Fl::wait(0.01);
    }
}

// FLTK measures a child's position from its enclosing window, not from its group, so a pack inside
// a scroll at x 145 is also expected at 145.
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
    // An FLTK group's constructor makes it the current group, and widgets created later join it
    // until end() is called. A group left open here would adopt the widgets of whatever is built
    // next.
    EXPECT_EQ(Fl_Group::current(), nullptr) << "a group was left open";
    EXPECT_EQ(windows.files().bitmapChooser(), nullptr);

    // An x of -1 marks a top-level window, whose position is not compared; a null label means the
    // widget must have none.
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
    // Three direct children are the menu bar, browser and scroll; the pack is counted under the
    // scroll. The pack starts empty because construction alone adds no control rows.
    EXPECT_EQ(windows.controlsWindow()->children(), 3);
    EXPECT_EQ(windows.modelWindow()->children(), 1);
    EXPECT_EQ(windows.pack()->children(), 0);

    for (Fl_Window* window : {windows.controlsWindow(), windows.modelWindow()}) {
        SCOPED_TRACE(window->label());
        // Plain windows: the OpenGL view does its own buffering.
        EXPECT_EQ(window->type(), FL_WINDOW);
        // The callback is a plain function pointer, so the user data is what ties a window to the
        // ModelerWindows object that owns the pair.
        EXPECT_EQ(window->callback(), &ModelerWindows::windowCallback);
        EXPECT_EQ(window->user_data(), &windows);
        EXPECT_EQ(window->when(), FL_WHEN_NEVER);
        EXPECT_FALSE(window->shown());
    }
    // The resizable child takes up the change when the user resizes a window: the browser in one,
    // the view in the other.
    EXPECT_EQ(windows.controlsWindow()->resizable(), windows.browser());
    EXPECT_EQ(windows.modelWindow()->resizable(), windows.view());

    // The same pointer means the bar works on the table itself, not a copy. Marks set by a pick
    // therefore appear in modelerMenu, and flags written to the table show in the bar.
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

// The menu table's rows up to the one that ends the table, each row's
// label path ("View/Normal") beside it; "-" for a row that ends a menu.
std::vector<std::pair<std::string, Fl_Menu_Item*>> menuTableRows()
{
    // An FLTK menu is one flat array in which a row with null text closes the open submenu, or the
    // whole table if none is open. A non-empty `menu` tells the two apart: after "File/Exit" the
    // first null row adds "-" and clears it, and a null row met while it is empty ends the walk.
    // One level of submenus is followed. The pointers lead into the live table, so callers can
    // change flags through them.
    std::vector<std::pair<std::string, Fl_Menu_Item*>> rows;
    std::string menu;
    for (Fl_Menu_Item* item = modelerMenu;; ++item) {
        if (item->text == nullptr) {
            if (menu.empty())
                break;  // the row that ends the table
            rows.push_back({"-", item});
            menu.clear();
        } else if (item->flags & FL_SUBMENU) {
            menu = item->text;
            rows.push_back({menu, item});
        } else {
            rows.push_back({menu + "/" + item->text, item});
        }
    }
    return rows;
}

// Returns the first match, or null when no row has the path. Rows that share a label cannot be
// told apart this way.
Fl_Menu_Item* menuRow(const std::string& path)
{
    for (const auto& [rowPath, item] : menuTableRows())
        if (rowPath == path)
            return item;
    return nullptr;
}

// The labels in the order of the list of the menu's rows that the
// end-to-end helpers and scripts/check-run use too, and each row's flags,
// command and shortcut found by its label path.
TEST(ModelerMenu, RowsHaveTheirTextsFlagsAndInitialMarks)
{
    const std::vector<std::string> texts = menuRowTexts();
    const auto rows = menuTableRows();
    // This has to stop the test on a mismatch: the loop below indexes modelerMenu by the list's
    // length, and a longer list would read past the end of the table.
    ASSERT_EQ(texts.size(), rows.size() + 1);  // the list has the row that ends the table
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << ", " << texts[i]);
        if (texts[i] == "-")
            EXPECT_EQ(modelerMenu[i].text, nullptr);
        else
            EXPECT_STREQ(modelerMenu[i].text, texts[i].c_str());
    }
    // FLTK's size() counts submenu rows and the closing row too, which is why it equals the length
    // of the list.
    EXPECT_EQ(modelerMenu[0].size(), int(texts.size()));

    struct Row {
        const char* path;
        int flags;
        bool command;
        int shortcut = 0;
    };
    // Flags are compared whole, so an extra flag fails as surely as a missing one. The divider
    // does more than draw a line: FLTK ends a radio group at it, so the one on Wireframe keeps the
    // draw modes apart from the qualities that follow.
    const Row expected[] = {
        {"File", FL_SUBMENU, false},
        {"File/Save Raytracer File", 0, true},
        {"File/Save Bitmap File", FL_MENU_DIVIDER, true},
        {"File/Open Position File", 0, true, FL_CTRL + 'o'},
        {"File/Save Position File", FL_MENU_DIVIDER, true, FL_CTRL + 's'},
        {"File/Exit", 0, true, FL_CTRL + 'q'},
        {"View", FL_SUBMENU, false},
        {"View/Normal", FL_MENU_RADIO | FL_MENU_VALUE, true},
        {"View/Flat Shaded", FL_MENU_RADIO, true},
        {"View/Wireframe", FL_MENU_RADIO | FL_MENU_DIVIDER, true},
        {"View/High Quality", FL_MENU_RADIO, true},
        {"View/Medium Quality", FL_MENU_RADIO | FL_MENU_VALUE, true},
        {"View/Low Quality", FL_MENU_RADIO, true},
        {"View/Poor Quality", FL_MENU_RADIO, true},
        {"Animate", FL_SUBMENU, false},
        {"Animate/Enable", FL_MENU_TOGGLE, true},
        {"Edit", FL_SUBMENU, false},
        {"Edit/Undo", FL_MENU_INACTIVE, true, FL_CTRL + 'z'},
        {"Edit/Redo", FL_MENU_INACTIVE | FL_MENU_DIVIDER, true, FL_CTRL + FL_SHIFT + 'z'},
        {"Edit/Reset Pose", 0, true},
        {"Edit/Reset Camera", 0, true},
        {"Camera", FL_SUBMENU, false},
        {"Camera/Front View", 0, true, '1'},
        {"Camera/Back View", 0, true, FL_CTRL + '1'},
        {"Camera/Left View", 0, true, FL_CTRL + '3'},
        {"Camera/Right View", 0, true, '3'},
        {"Camera/Top View", FL_MENU_DIVIDER, true, '7'},
        {"Camera/Frame All", 0, true, 'f'},
        {"Pose", FL_SUBMENU, false},
        {"Pose/Mirror Pose", 0, true, 'm'},
        {"Pose/Save Pose to Library", FL_MENU_DIVIDER, true, FL_CTRL + 'l'},
        {"Keys", FL_SUBMENU, false},
        {"Keys/Set Key", 0, true, FL_CTRL + 'k'},
        {"Keys/Delete Key", FL_MENU_DIVIDER, true, FL_CTRL + FL_SHIFT + 'k'},
        {"Keys/Previous Key", 0, true, FL_CTRL + '['},
        {"Keys/Next Key", 0, true, FL_CTRL + ']'},
        {"Keys/Go to Frame", 0, true, FL_CTRL + 'g'},
        {"Keys/Play", FL_MENU_DIVIDER, true, FL_CTRL + ' '},
        {"Keys/Open Animation File", 0, true, FL_CTRL + FL_SHIFT + 'o'},
        {"Keys/Save Animation File", FL_MENU_DIVIDER, true, FL_CTRL + FL_SHIFT + 's'},
        {"Keys/Show Timeline", 0, true, FL_CTRL + 't'},
        {"Keys/Film Settings...", 0, true},
        {"Keys/Render Film...", 0, true},
        {"Keys/Key Selected Controls", 0, true, FL_CTRL + FL_ALT + 'k'},
        {"Keys/Key Camera", FL_MENU_DIVIDER, true},
        {"Keys/Linear Keys", FL_MENU_RADIO, true},
        {"Keys/Smooth Keys", FL_MENU_RADIO | FL_MENU_VALUE, true},
        {"Keys/Ease In Keys", FL_MENU_RADIO, true},
        {"Keys/Ease Out Keys", FL_MENU_RADIO, true},
        {"Keys/Hold Keys", FL_MENU_RADIO | FL_MENU_DIVIDER, true},
        {"Keys/Copy Key", 0, true, FL_CTRL + FL_SHIFT + 'c'},
        {"Keys/Paste Key", 0, true, FL_CTRL + FL_SHIFT + 'v'},
        {"Keys/Paste Key Mirrored", FL_MENU_DIVIDER, true, FL_CTRL + FL_SHIFT + 'm'},
        {"Keys/Loop Playback", FL_MENU_TOGGLE, true},
        {"Keys/Onion Skin", FL_MENU_TOGGLE, true},
    };
    for (const Row& row : expected) {
        SCOPED_TRACE(row.path);
        const Fl_Menu_Item* item = menuRow(row.path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->flags, row.flags);
        EXPECT_EQ(item->callback_ != nullptr, row.command);
        EXPECT_EQ(item->shortcut_, row.shortcut);
    }
    for (const auto& [path, item] : rows) {
        if (path == "-")
            continue;
        SCOPED_TRACE(path);
        EXPECT_EQ(item->user_data_, nullptr);
        EXPECT_EQ(item->labeltype_, FL_NORMAL_LABEL);
        EXPECT_EQ(item->labelfont_, 0);
        EXPECT_EQ(item->labelsize_, 14);
        EXPECT_EQ(item->labelcolor_, 0u);
    }
    // The Pose menu's rows for the library, hidden until it opens, and as
    // many as the pose commands fill.
    int libraryRows = 0;
    // The library rows all carry the same text, so they are counted here instead of being looked
    // up by path. Comparing each with poseRows plus the count so far also proves that they lie
    // next to each other, in order, from poseRows on.
    for (const auto& [path, item] : rows)
        if (path == std::string("Pose/") + PoseCommands::UNUSED_ROW_TEXT) {
            EXPECT_EQ(item, poseRows + libraryRows);
            ++libraryRows;
        }
    EXPECT_EQ(libraryRows, POSE_ROWS);
    // These globals must point at the very rows the menu bar uses, or a change made through them
    // would not reach the menu.
    EXPECT_EQ(animateItem, menuRow("Animate/Enable"));
    EXPECT_EQ(undoItem, menuRow("Edit/Undo"));
    EXPECT_EQ(redoItem, menuRow("Edit/Redo"));
}

// The real application's windows, shown, with a plain view and the robot's
// controls. The menu marks and draw settings are put back after each test.
class ModelerWindowsTest : public testing::Test {
protected:
    // Runs once for the whole suite, before its first test; the static pointers are null until
    // then.
    static void SetUpTestSuite()
    {
        windows = initRobotApplication(createPlainView);
        app = ModelerApplication::Instance();
    }

    void SetUp() override
    {
        // Flags are stored in table order, and TearDown relies on the same order to put them back
        // by index.
        savedFlags.clear();
        for (const auto& row : menuTableRows())
            savedFlags.push_back(row.second->flags);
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
        // Done even when the windows were already up, since a test may leave the view with damage,
        // and later checks expect to start from zero.
        forgetDamage(windows->view());
    }

    void TearDown() override
    {
        // The flags are written straight into the table so that no menu command runs during the
        // clean-up. The application's own animating field is separate from the check mark and has
        // to be reset as well.
        const auto rows = menuTableRows();
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].second->flags = savedFlags[i];
        DrawSettings::instance()->drawMode = savedMode;
        DrawSettings::instance()->quality = savedQuality;
        app->animating = false;
        // deselect() does not run the browser's callback, so browserChanged() is called directly
        // to bring the rows in the pack into line with the empty selection.
        windows->browser()->deselect();
        windows->browserChanged();
    }

    // The way a click on the item reaches its command.
    static void pick(const char* path)
    {
        // picked() updates the row's check or radio mark first and then runs its callback, so the
        // command sees the new mark. A failed assertion here leaves this helper, not the test that
        // called it.
        const Fl_Menu_Item* item = windows->menuBar()->find_item(path);
        ASSERT_NE(item, nullptr) << path;
        windows->menuBar()->picked(item);
    }

    // The path must exist: find_item gives null for an unknown one, and the result is used
    // unchecked.
    static bool marked(const char* path) { return windows->menuBar()->find_item(path)->value() != 0; }

    static bool bothShown()
    {
        return windows->controlsWindow()->shown() && windows->modelWindow()->shown();
    }
    // Not the opposite of bothShown(): with one window up and the other closed, both functions
    // return false.
    static bool bothHidden()
    {
        return !windows->controlsWindow()->shown() && !windows->modelWindow()->shown();
    }

    static ModelerApplication* app;
    static ModelerWindows* windows;
    std::vector<int> savedFlags;
    DrawMode savedMode;
    Quality savedQuality;
};

ModelerApplication* ModelerWindowsTest::app = nullptr;
ModelerWindows* ModelerWindowsTest::windows = nullptr;

// The sequence starts from medium quality, which the first row expects to find untouched. Damage
// is cleared before every pick, as otherwise the redraw asked for by one command would satisfy the
// check for the next.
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

// Relies on Normal and Medium Quality being marked at the start. Each pick must clear the old mark
// in its own group and leave the other group's mark alone.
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

// SetUp has cleared the view's damage, so zero after each pick shows that the click itself asked
// for no redraw.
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
    // Controls count from 0 but browser lines from 1, hence the + 1 wherever one of these is used
    // as a line. The text checks stop the test if the controls have been reordered.
    const int headTurn = 3;
    const int leftElbow = 12;
    ASSERT_STREQ(windows->browser()->text(headTurn + 1), "Head Turn");
    ASSERT_STREQ(windows->browser()->text(leftElbow + 1), "Left Elbow");

    // Selected bottom first: the order on screen is the controls' own.
    windows->browser()->select(leftElbow + 1);
    // Selecting a line in code does not run the callback as a click does, so it is called by hand
    // after each change.
    windows->browser()->do_callback();
    windows->browser()->select(headTurn + 1);
    windows->browser()->do_callback();
    // The pack places its visible children when it draws.
    drawPending(windows->controlsWindow());
    // Without a finished draw the pack would not have placed its children, and the geometry checks
    // below would compare stale positions.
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
    // Each control fills two rows of 20 pixels, its label above its slider. With the scroll at y
    // 25, the four widgets stand at 25, 45, 65 and 85, with no gap for the unselected controls
    // between them.
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        expectGeometry(column[row], left, top + 20 * row, 225, 20);
    }

    windows->browser()->deselect();
    windows->browser()->do_callback();
    // Visibility is changed by the callback itself, not by drawing, so it can be read without
    // waiting for the window.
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
        // The first pass hides both windows, so they must be shown again before the second can
        // test the other one.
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
        // The key is global toolkit state; left set, later events would still read as Escape.
        // Pending events are then processed before the check, so that a close still on its way
        // would be noticed.
        Fl::e_keysym = 0;
        processEvents();
        EXPECT_TRUE(bothShown());
    }
}

}  // namespace
