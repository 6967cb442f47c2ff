/*
 * Builds the controls window and the model window, and routes menu picks, list selections,
 * shortcuts and close events to the code that acts on them. The menu table is one global array
 * that the menu bar uses in place, so the row pointers below it change what the menus show. A pick
 * runs a small callback, which finds the ModelerWindows object through the parent window's user
 * data and calls it or one of its command objects. The constructor puts a placeholder view in the
 * model window, and installView swaps it for the factory's view before show() is called.
 */
#include "app/modeler_windows.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scroll.H>

#include "app/exit_question.h"
#include "app/file_drop_window.h"
#include "app/modeler_application.h"
#include "app/modeler_menu_bar.h"
#include "app/program_icon.h"
#include "app/timeline_window.h"
#include "draw/draw_settings.h"
#include "text/file_formats.h"
#include "viewing/modeler_view.h"

namespace {

const char* const CONTROLS_TITLE = "TORVEL Modeler (KB09)";
const char* const MODEL_TITLE = "Model";
const int CONTROLS_WIDTH = 395;
// The menu bar's 25 pixels and the panel's 300 make 325, which leaves one pixel free at the
// bottom.
const int CONTROLS_HEIGHT = 326;
const int MENU_BAR_HEIGHT = 25;
const int BROWSER_WIDTH = 140;
const int PANEL_HEIGHT = 300;
// The list ends at 140, so a gap of 5 pixels precedes the slider column, and 145 + 250 = 395
// reaches the window's right edge exactly. A change to one of these widths has to be matched in
// the others.
const int SCROLL_X = 145;
const int SCROLL_WIDTH = 250;
// 25 pixels narrower than the scroll around it, which leaves room for the vertical scrollbar
// beside the sliders. Labels and sliders take their width from this too, since Init reads it back
// from the pack.
const int PACK_WIDTH = 225;
const int BROWSER_TEXT_SIZE = 10;
const int MODEL_WIDTH = 340;
const int MODEL_HEIGHT = 296;
// The controls window shrinks no narrower than it opens, or the list of
// names, the column of sliders and their value boxes would be squeezed out
// of sight; its list keeps some rows.
const int CONTROLS_MIN_HEIGHT = 126;
// One pixel shorter than the window; the model's own view fills it whole.
const int PLACEHOLDER_HEIGHT = 295;

const int MENU_LABEL_SIZE = 14;

// Lets the callbacks below use the short name. The widget has to sit directly in the controls
// window: for a menu row the toolkit passes the menu bar, not the row.
ModelerWindows* holderOf(Fl_Widget* widget)
{
    return ModelerWindows::holderOf(widget);
}

// The toolkit flips a check row before its callback runs.
bool pickedRowChecked(Fl_Widget* menu)
{
    // mvalue() is the row picked last, which during a menu callback is the row that caused it. It
    // is null when nothing has been picked, and that counts as unchecked.
    const Fl_Menu_Item* row = static_cast<Fl_Menu_*>(menu)->mvalue();
    return row != nullptr && row->value() != 0;
}

// The toolkit takes plain functions, so each row of the menu table has a small adapter here that
// finds the holder and forwards the pick. The second argument goes unused because the table gives
// its rows null user data.
void saveRayFileCallback(Fl_Widget* widget, void*) { holderOf(widget)->files().saveRayFile(); }
void saveBitmapFileCallback(Fl_Widget* widget, void*) { holderOf(widget)->files().saveBitmapFile(); }
void openPositionFileCallback(Fl_Widget* widget, void*) { holderOf(widget)->files().openPositionFile(); }
void savePositionFileCallback(Fl_Widget* widget, void*) { holderOf(widget)->files().savePositionFile(); }
void exitProgramCallback(Fl_Widget* widget, void*) { holderOf(widget)->exitProgram(); }
void setNormalCallback(Fl_Widget* widget, void*) { holderOf(widget)->setNormal(); }
void setFlatShadedCallback(Fl_Widget* widget, void*) { holderOf(widget)->setFlatShaded(); }
void setWireframeCallback(Fl_Widget* widget, void*) { holderOf(widget)->setWireframe(); }
void setHighQualityCallback(Fl_Widget* widget, void*) { holderOf(widget)->setHighQuality(); }
void setMediumQualityCallback(Fl_Widget* widget, void*) { holderOf(widget)->setMediumQuality(); }
void setLowQualityCallback(Fl_Widget* widget, void*) { holderOf(widget)->setLowQuality(); }
void setPoorQualityCallback(Fl_Widget* widget, void*) { holderOf(widget)->setPoorQuality(); }
void toggleAnimateCallback(Fl_Widget* widget, void*) { holderOf(widget)->toggleAnimate(); }
void undoCallback(Fl_Widget* widget, void*) { holderOf(widget)->edits().undo(); }
void redoCallback(Fl_Widget* widget, void*) { holderOf(widget)->edits().redo(); }
void resetPoseCallback(Fl_Widget* widget, void*) { holderOf(widget)->edits().resetPose(); }
void resetCameraCallback(Fl_Widget* widget, void*) { holderOf(widget)->edits().resetCamera(); }
// The camera rows differ only in the preset they pass, so a new preset view needs its own adapter
// as well as a table row.
void frontViewCallback(Fl_Widget* widget, void*) { holderOf(widget)->camera().showPreset(FRONT_VIEW); }
void backViewCallback(Fl_Widget* widget, void*) { holderOf(widget)->camera().showPreset(BACK_VIEW); }
void leftViewCallback(Fl_Widget* widget, void*) { holderOf(widget)->camera().showPreset(LEFT_VIEW); }
void rightViewCallback(Fl_Widget* widget, void*) { holderOf(widget)->camera().showPreset(RIGHT_VIEW); }
void topViewCallback(Fl_Widget* widget, void*) { holderOf(widget)->camera().showPreset(TOP_VIEW); }
void frameAllCallback(Fl_Widget* widget, void*) { holderOf(widget)->camera().frameAll(); }
// Passes the state after the flip: a pick on an unchecked row arrives here as true. The rows for
// looping and onion skin work the same way.
void showFilmFrameCallback(Fl_Widget* widget, void*) { holderOf(widget)->camera().showFilmFrame(pickedRowChecked(widget)); }
void mirrorPoseCallback(Fl_Widget* widget, void*) { holderOf(widget)->poses().mirrorPose(); }
void saveToLibraryCallback(Fl_Widget* widget, void*) { holderOf(widget)->poses().saveToLibrary(); }
void setKeyCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().setKey(); }
void deleteKeyCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().deleteKey(); }
void previousKeyCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().previousKey(); }
void nextKeyCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().nextKey(); }
void goToFrameCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().goToFrame(); }
void playCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().play(); }
void openAnimationFileCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().openAnimationFile(); }
void saveAnimationFileCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().saveAnimationFile(); }
void showTimelineCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().showTimeline(); }
void filmSettingsCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().filmSettings(); }
void renderFilmCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().renderFilm(); }
void keySelectedCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().keySelectedControls(); }
void keyCameraCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().keyCamera(); }
// The five easing rows form a radio group. The toolkit clears the neighbouring radio rows up to a
// divider or a row of another type, so they have to stay next to each other in the table.
void linearKeysCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().chooseKeyEasing(Easing::LINEAR); }
void smoothKeysCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().chooseKeyEasing(Easing::SMOOTH); }
void easeInKeysCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().chooseKeyEasing(Easing::EASE_IN); }
void easeOutKeysCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().chooseKeyEasing(Easing::EASE_OUT); }
void holdKeysCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().chooseKeyEasing(Easing::HOLD); }
void copyKeyCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().copyKey(); }
void pasteKeyCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().pasteKey(); }
void pasteKeyMirroredCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().pasteKeyMirrored(); }
void loopPlaybackCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().setLoopPlayback(pickedRowChecked(widget)); }
void onionSkinCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().setOnionSkin(pickedRowChecked(widget)); }
void exportGltfFileCallback(Fl_Widget* widget, void*) { holderOf(widget)->keys().exportGltfFile(); }

// Rows of the menu table that the program reaches by position.
const int ANIMATE_ENABLE_ROW = 17;
// Counted from 0 with titles and closing null rows included: File takes rows 0 to 6, View 7 to 15,
// Animate 16 to 18, and the Edit title is 19, so Undo is 20. A row inserted above it shifts this
// and the other positions, and the compiler will not notice.
const int UNDO_ROW = 20;
const int REDO_ROW = 21;
// Edit ends at row 24, Camera takes 25 to 33, and the Pose title with its two commands takes 34 to
// 36. The sixteen library rows are then 37 to 52, with the null row that closes the menu at 53.
const int FIRST_POSE_ROW = 37;

// A row for a library pose, hidden until the Pose menu fills it.
const Fl_Menu_Item POSE_ROW = {PoseCommands::UNUSED_ROW_TEXT, 0, nullptr, nullptr, FL_MENU_INVISIBLE,
                               FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0};

}  // namespace

// The divider after "Wireframe" also splits the View radio items into two
// groups, draw modes and qualities, so picking one clears only its own group.
// The Edit menu's rows come after those of the three first menus, which
// keep their places, and the Keys menu's after Edit's; Undo and Redo start
// greyed, with nothing to undo.
Fl_Menu_Item modelerMenu[] = {
    {"File", 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Save Raytracer File", 0, saveRayFileCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Save Bitmap File", 0, saveBitmapFileCallback, nullptr, FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Open Position File", FL_CTRL + 'o', openPositionFileCallback, nullptr, 0, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Save Position File", FL_CTRL + 's', savePositionFileCallback, nullptr, FL_MENU_DIVIDER,
     FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Exit", FL_CTRL + 'q', exitProgramCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {"View", 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Normal", 0, setNormalCallback, nullptr, FL_MENU_RADIO | FL_MENU_VALUE, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Flat Shaded", 0, setFlatShadedCallback, nullptr, FL_MENU_RADIO, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Wireframe", 0, setWireframeCallback, nullptr, FL_MENU_RADIO | FL_MENU_DIVIDER, FL_NORMAL_LABEL,
     0, MENU_LABEL_SIZE, 0},
    {"High Quality", 0, setHighQualityCallback, nullptr, FL_MENU_RADIO, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Medium Quality", 0, setMediumQualityCallback, nullptr, FL_MENU_RADIO | FL_MENU_VALUE,
     FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Low Quality", 0, setLowQualityCallback, nullptr, FL_MENU_RADIO, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Poor Quality", 0, setPoorQualityCallback, nullptr, FL_MENU_RADIO, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {"Animate", 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Enable", 0, toggleAnimateCallback, nullptr, FL_MENU_TOGGLE, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE,
     0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {"Edit", 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Undo", FL_CTRL + 'z', undoCallback, nullptr, FL_MENU_INACTIVE, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Redo", FL_CTRL + FL_SHIFT + 'z', redoCallback, nullptr, FL_MENU_INACTIVE | FL_MENU_DIVIDER,
     FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Reset Pose", 0, resetPoseCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Reset Camera", 0, resetCameraCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    // The keys are those of a numeric keypad's views: 1 the front, 3 the
    // right side, 7 the top, with Ctrl the opposite side.
    {"Camera", 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Front View", '1', frontViewCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Back View", FL_CTRL + '1', backViewCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Left View", FL_CTRL + '3', leftViewCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Right View", '3', rightViewCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Top View", '7', topViewCallback, nullptr, FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Frame All", 'f', frameAllCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Show Film Frame", 0, showFilmFrameCallback, nullptr, FL_MENU_TOGGLE, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    // Below the two commands, rows for the library's poses, hidden until
    // the menu fills them as it opens (pose_commands.cpp).
    {"Pose", 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Mirror Pose", 'm', mirrorPoseCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Save Pose to Library", FL_CTRL + 'l', saveToLibraryCallback, nullptr, FL_MENU_DIVIDER,
     FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    POSE_ROW, POSE_ROW, POSE_ROW, POSE_ROW, POSE_ROW, POSE_ROW, POSE_ROW, POSE_ROW,
    POSE_ROW, POSE_ROW, POSE_ROW, POSE_ROW, POSE_ROW, POSE_ROW, POSE_ROW, POSE_ROW,
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {"Keys", 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Set Key", FL_CTRL + 'k', setKeyCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Delete Key", FL_CTRL + FL_SHIFT + 'k', deleteKeyCallback, nullptr, FL_MENU_DIVIDER,
     FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Previous Key", FL_CTRL + '[', previousKeyCallback, nullptr, 0, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Next Key", FL_CTRL + ']', nextKeyCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Go to Frame", FL_CTRL + 'g', goToFrameCallback, nullptr, 0, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Play", FL_CTRL + ' ', playCallback, nullptr, FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Open Animation File", FL_CTRL + FL_SHIFT + 'o', openAnimationFileCallback, nullptr, 0,
     FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Save Animation File", FL_CTRL + FL_SHIFT + 's', saveAnimationFileCallback, nullptr,
     FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Show Timeline", FL_CTRL + 't', showTimelineCallback, nullptr, 0, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Film Settings...", 0, filmSettingsCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Render Film...", 0, renderFilmCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Key Selected Controls", FL_CTRL + FL_ALT + 'k', keySelectedCallback, nullptr, 0,
     FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Key Camera", 0, keyCameraCallback, nullptr, FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    // The easing of the key shown and of the keys set after: one of five,
    // Smooth in a new animation.
    {"Linear Keys", 0, linearKeysCallback, nullptr, FL_MENU_RADIO, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Smooth Keys", 0, smoothKeysCallback, nullptr, FL_MENU_RADIO | FL_MENU_VALUE, FL_NORMAL_LABEL,
     0, MENU_LABEL_SIZE, 0},
    {"Ease In Keys", 0, easeInKeysCallback, nullptr, FL_MENU_RADIO, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Ease Out Keys", 0, easeOutKeysCallback, nullptr, FL_MENU_RADIO, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Hold Keys", 0, holdKeysCallback, nullptr, FL_MENU_RADIO | FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Copy Key", FL_CTRL + FL_SHIFT + 'c', copyKeyCallback, nullptr, 0, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Paste Key", FL_CTRL + FL_SHIFT + 'v', pasteKeyCallback, nullptr, 0, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Paste Key Mirrored", FL_CTRL + FL_SHIFT + 'm', pasteKeyMirroredCallback, nullptr,
     FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0},
    {"Loop Playback", 0, loopPlaybackCallback, nullptr, FL_MENU_TOGGLE, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Onion Skin", 0, onionSkinCallback, nullptr, FL_MENU_TOGGLE, FL_NORMAL_LABEL, 0,
     MENU_LABEL_SIZE, 0},
    {"Export glTF File", 0, exportGltfFileCallback, nullptr, 0, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE,
     0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

// These point into the table itself, so a change of flags or text through them shows in the menu
// bar without a lookup. toggleAnimate reads the check mark through this one.
Fl_Menu_Item* animateItem = &modelerMenu[ANIMATE_ENABLE_ROW];
Fl_Menu_Item* undoItem = &modelerMenu[UNDO_ROW];
Fl_Menu_Item* redoItem = &modelerMenu[REDO_ROW];
// The first of sixteen adjacent rows. The constructor hands over just this pointer and no count,
// so the number of POSE_ROW entries in the table has to agree with what PoseCommands expects.
Fl_Menu_Item* poseRows = &modelerMenu[FIRST_POSE_ROW];

// The menu bar and the browser sit directly in the controls window, whose
// user data is the holder.
ModelerWindows* ModelerWindows::holderOf(Fl_Widget* widget)
{
    // The user data was set together with the window's callback in the constructor. A top-level
    // window has no parent, so it must not be passed here; windowCallback reads the window's own
    // user data instead.
    return static_cast<ModelerWindows*>(widget->parent()->user_data());
}

// The command objects receive the holder before the body has made any widget, so their
// constructors may store the reference but must not reach for the windows or the view.
ModelerWindows::ModelerWindows()
    : fileCommands(*this), editCommands(*this), cameraCommands(*this), poseCommands(*this),
      keyCommands(*this)
{
    // Both functions capture this object's address, as the widgets and command objects do, so it
    // has to stay where it was made. Init creates it on the heap and keeps it by pointer.
    unsavedChanges.addSource([this] { return keyCommands.hasUnsavedKeys(); });
    // Gives the unsaved-change check a say from the keys: it can ask whether the difference
    // between the present state and the saved one is just a pose that the keys hold.
    unsavedChanges.addPoseKeeper(
        [this](const ModelState& now, const ModelState& saved) { return keyCommands.showsKeyedPose(now, saved); });
    // Each new window, scroll or pack becomes the current group, and each
    // widget joins the current group: the order below builds the tree.
    widgets.controlsWindow = new FileDropWindow(CONTROLS_WIDTH, CONTROLS_HEIGHT, CONTROLS_TITLE);
    // This also stores the holder as the window's user data, which holderOf reads for the menu bar
    // and the browser. Replacing the callback without passing this again would break their
    // callbacks.
    widgets.controlsWindow->callback(windowCallback, this);
    // Keeps ordinary events from running the callback. A close request still reaches it, because
    // the toolkit calls a window's callback for that whatever when() says.
    widgets.controlsWindow->when(FL_WHEN_NEVER);
    setProgramIdentity(widgets.controlsWindow);

    ModelerMenuBar* menuBar = new ModelerMenuBar(0, 0, CONTROLS_WIDTH, MENU_BAR_HEIGHT);
    // Runs on a press on the bar, before the toolkit opens a menu, so the pose rows are filled by
    // the time they are drawn.
    menuBar->beforeOpening = [this] { refreshPoseMenu(); };
    widgets.menuBar = menuBar;
    // The toolkit uses the array in place and does not copy it, which keeps the row pointers
    // valid. Calling add() on the bar would move it to a private copy and leave them pointing at
    // rows no longer shown. The table has to be set before the find_index calls below, which
    // search it by callback.
    widgets.menuBar->menu(modelerMenu);
    poseCommands.attachRows(poseRows);
    // The Keys rows that show a state, found by what they do.
    keyCommands.attachRows({&modelerMenu[menuBar->find_index(linearKeysCallback)],
                            &modelerMenu[menuBar->find_index(loopPlaybackCallback)],
                            &modelerMenu[menuBar->find_index(onionSkinCallback)]});

    widgets.browser = new Fl_Browser(0, MENU_BAR_HEIGHT, BROWSER_WIDTH, PANEL_HEIGHT, "Controls");
    // Several lines can be selected at once, and browserChanged shows the controls of them all
    // together.
    widgets.browser->type(FL_MULTI_BROWSER);
    widgets.browser->textsize(BROWSER_TEXT_SIZE);
    widgets.browser->callback(browserCallback);
    // Extra width goes to the list, while the slider column keeps its 250 pixels and moves right.
    // The list and the column span the same height, so both stretch when the window grows taller.
    widgets.controlsWindow->resizable(widgets.browser);
    // At the least height of 126 the window is 200 pixels shorter than it opens, so the list
    // shrinks from 300 to 100.
    widgets.controlsWindow->size_range(CONTROLS_WIDTH, CONTROLS_MIN_HEIGHT);

    widgets.scroll = new Fl_Scroll(SCROLL_X, MENU_BAR_HEIGHT, SCROLL_WIDTH, PANEL_HEIGHT);
    widgets.scroll->type(Fl_Scroll::VERTICAL_ALWAYS);
    widgets.scroll->when(FL_WHEN_CHANGED);

    // Empty for now: Init reopens it with begin() and adds a label and a slider for each control.
    // The pack skips hidden children when it stacks them, so the controls that are shown close up
    // without gaps.
    widgets.pack = new Fl_Pack(SCROLL_X, MENU_BAR_HEIGHT, PACK_WIDTH, PANEL_HEIGHT);

    // Each end() makes the parent the current group again, so the three groups are closed from the
    // innermost outwards.
    widgets.pack->end();
    widgets.scroll->end();
    widgets.controlsWindow->end();

    widgets.modelWindow = new FileDropWindow(MODEL_WIDTH, MODEL_HEIGHT, MODEL_TITLE);
    // The same callback and user data as the controls window, so closing either window takes the
    // same way out through exitProgram.
    widgets.modelWindow->callback(windowCallback, this);
    widgets.modelWindow->when(FL_WHEN_NEVER);
    setProgramIdentity(widgets.modelWindow);

    // Holds the view's place until installView deletes it. A pointer taken from view() before that
    // call does not outlive it.
    widgets.view = new ModelerView(0, 0, MODEL_WIDTH, PLACEHOLDER_HEIGHT, "ModelerView");
    widgets.modelWindow->resizable(widgets.view);
    widgets.modelWindow->end();
}

// Deleting a window deletes its children too, so the menu bar, browser, scroll, pack and view must
// not be deleted on their own. The command objects are members and outlive this body, so their
// destructors must not touch a widget.
ModelerWindows::~ModelerWindows()
{
    delete widgets.controlsWindow;
    delete widgets.modelWindow;
}

// The view is an OpenGL window inside the model window, so it is shown after its parent, which has
// to exist on the display first.
void ModelerWindows::show()
{
    widgets.controlsWindow->show();
    widgets.modelWindow->show();
    widgets.view->show();
}

// The factory's view fills the window, one pixel taller than the
// placeholder.
void ModelerWindows::installView(ModelFactory factory)
{
    // The old view is taken out of the window before it is deleted. Between begin() and end() the
    // window is the current group, which is how the view made by the factory becomes its child.
    // The resizable widget is set again because the previous one is gone. Init sets the view's
    // controlAccess after this call, since anything set on the placeholder would be lost.
    Fl_Window* window = widgets.modelWindow;
    window->remove(widgets.view);
    delete widgets.view;
    window->begin();
    widgets.view = factory(0, 0, window->w(), window->h(), nullptr);
    window->resizable(widgets.view);
    window->end();
}

// Called through beforeOpening on each press on the bar, whichever menu is pressed.
void ModelerWindows::refreshPoseMenu()
{
    poseCommands.refreshMenu();
}

// The toolkit's handler for events that no widget took, which makes the menu shortcuts work while
// the Model or Timeline window has the keyboard. A handler is a plain function without user data,
// so the holder comes from the application singleton; it is null before Init. Returning 1 tells
// the toolkit the key is used up, and 0 lets it look further.
int ModelerWindows::menuShortcut(int event)
{
    ModelerWindows* windows = ModelerApplication::Instance()->windows;
    // A dialog in front keeps its keys.
    if (event != FL_SHORTCUT || windows == nullptr || Fl::modal() != nullptr)
        return 0;
    // test_shortcut also runs the callback of the row it matches. Menu shortcuts are tried first,
    // so a frame step gets just the keys that no active row claims.
    if (windows->widgets.menuBar->test_shortcut() != nullptr)
        return 1;
    return windows->frameStepKey() ? 1 : 0;
}

// Home, End, Left and Right without a modifier step the frames in the
// Model and Timeline windows; in the controls window they are the
// sliders' and the list's.
bool ModelerWindows::frameStepKey()
{
    // Caps Lock and Num Lock are not in this mask, so a lock left on does not stop the frame keys.
    if ((Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) != 0)
        return false;
    // The focus may lie in a widget deep inside a window, so its top-level window is what gets
    // compared. Without a focus the toolkit's first window stands for it.
    const Fl_Window* window = Fl::focus() != nullptr ? Fl::focus()->top_window() : Fl::first_window();
    const TimelineWindow* timeline = keyCommands.window();
    // With no timeline window made, the Model window alone qualifies.
    if (window != widgets.modelWindow && (timeline == nullptr || window != timeline->window()))
        return false;
    // The result says whether the key was used, and menuShortcut passes it on to the toolkit as 1
    // or 0.
    return keyCommands.stepKey(Fl::event_key());
}

// True when the program may close: nothing is unsaved, the user discards the changes, or each save
// that is needed succeeds. It can open dialogs, and it changes no window itself.
bool ModelerWindows::mayLeave()
{
    // Taken once, so that the test for unsaved work and the one for the pose judge the same state.
    const ModelState now = editCommands.currentState();
    if (!unsavedChanges.any(now))
        return true;
    // The two answers choose both the wording of the question and the saves that follow. With both
    // true the position file is saved first; if that fails or is cancelled, the animation is not
    // asked for. If just the second save fails, the program stays open with the position file
    // already written.
    const bool pose = unsavedChanges.poseChanged(now);
    const bool keys = keyCommands.hasUnsavedKeys();
    switch (askBeforeExit(exitQuestion(pose, keys))) {
    case SAVE_BEFORE_EXIT:
        // Each save asks for its file; a cancelled chooser keeps the program.
        return (!pose || fileCommands.savePositionFile()) && (!keys || keyCommands.saveAnimationFile());
    case DISCARD_AND_EXIT:
        return true;
    case CANCEL_EXIT:
        break;
    }
    return false;
}

// The name decides the kind: a path that is not recognised as an animation file goes to the
// position file reader, whatever it holds.
void ModelerWindows::openFile(const char* path)
{
    if (namesFileOf(FileKind::ANIMATION, path))
        keyCommands.openAnimationFile(path);
    else
        fileCommands.openPositionFile(path);
}

// Both the menu's Exit and a window's close button end here. It closes nothing until mayLeave
// agrees, and then hides the windows without deleting them; the holder's destructor does that
// later.
void ModelerWindows::exitProgram()
{
    if (!mayLeave())
        return;
    // With no window shown the event loop returns 0.
    widgets.controlsWindow->hide();
    widgets.modelWindow->hide();
    // The timeline is a window of its own, and left on show it would keep the event loop running
    // after the other two are hidden. The running timer does not keep the loop alive.
    keyCommands.hideTimeline();
    keyCommands.stopFilm();
}

// The mode lives in the shared DrawSettings object, not in the view, so the view has to be asked
// to redraw. redraw() only marks it, and the drawing follows in the event loop. Nothing here sets
// a mode at start, so the row checked in the table has to match the mode DrawSettings starts with.
void ModelerWindows::setNormal()
{
    DrawSettings::instance()->setDrawMode(NORMAL);
    widgets.view->redraw();
}

void ModelerWindows::setFlatShaded()
{
    DrawSettings::instance()->setDrawMode(FLAT);
    widgets.view->redraw();
}

void ModelerWindows::setWireframe()
{
    DrawSettings::instance()->setDrawMode(WIREFRAME);
    widgets.view->redraw();
}

// Quality is a setting apart from the draw mode, so changing one leaves the other as it was. As
// with the modes, the row checked in the table, Medium Quality, has to match the starting value.
void ModelerWindows::setHighQuality()
{
    DrawSettings::instance()->setQuality(HIGH);
    widgets.view->redraw();
}

void ModelerWindows::setMediumQuality()
{
    DrawSettings::instance()->setQuality(MEDIUM);
    widgets.view->redraw();
}

void ModelerWindows::setLowQuality()
{
    DrawSettings::instance()->setQuality(LOW);
    widgets.view->redraw();
}

void ModelerWindows::setPoorQuality()
{
    DrawSettings::instance()->setQuality(POOR);
    widgets.view->redraw();
}

// The toolkit flips a toggle item before its callback runs, so the flag
// follows the check mark. The timer starts or stops the redraws. A run is
// one undo step: what came before it ends as its own action first, and the
// run ends when it stops.
void ModelerWindows::toggleAnimate()
{
    // Read from the table row, so a call that does not come from the menu has to set the check
    // mark first.
    const bool on = animateItem->value() != 0;
    // The balls and Play would both move the pose: one at a time.
    if (on)
        keyCommands.stopPlaying();
    if (on)
        editCommands.endAction();
    // timerTick reads this flag at each tick and redraws the view while it is set, up to 40 times
    // a second with the period of 0.025. The earlier action is closed before the flag goes up, so
    // the first animated pose cannot fall into it.
    ModelerApplication::Instance()->animating = on;
    if (on)
        editCommands.updateEditMenu();
    else
        editCommands.endAction();
}

// Browser lines count from 1, in control order.
void ModelerWindows::browserChanged()
{
    ModelerApplication* app = ModelerApplication::Instance();
    for (int i = 0; i < app->GetNumControls(); ++i) {
        if (widgets.browser->selected(i + 1))
            app->ShowControl(i);
        else
            app->HideControl(i);
    }
}

// The toolkit also runs a window's callback for an Escape key that nothing else took. Testing for
// FL_CLOSE keeps that key from ending the program.
void ModelerWindows::windowEvent(int event)
{
    if (event == FL_CLOSE)
        exitProgram();
}

// The browser carries no user data of its own; it sits directly in the controls window, so the
// parent lookup works for it.
void ModelerWindows::browserCallback(Fl_Widget* widget, void*)
{
    holderOf(widget)->browserChanged();
}

// Here the widget is the window itself, and both windows were given the holder as user data, so it
// is read directly.
void ModelerWindows::windowCallback(Fl_Widget* widget, void*)
{
    static_cast<ModelerWindows*>(widget->user_data())->windowEvent(Fl::event());
}
