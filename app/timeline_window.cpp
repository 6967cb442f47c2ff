/*
 * Builds the window for stepping through, playing and retiming keyed frames, and ties its controls
 * to the Keys commands. A toolkit callback gets the window back from its user data and hands the
 * request to keys, mostly without touching the display itself. What is shown comes back through
 * update, which sets the slider, its marks, the dope sheet, the two fields and the play button.
 * frameShown and lengthShown hold the numbers update last wrote to the fields, and a refused entry
 * is put back to them.
 */
#include "app/timeline_window.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Window.H>

#include <iterator>
#include <string>

#include "app/dope_sheet.h"
#include "app/keys_commands.h"
#include "app/modeler_application.h"
#include "app/program_icon.h"
#include "app/selecting_input.h"
#include "app/timeline_track.h"

namespace {

const char* const TIMELINE_TITLE = "Timeline";
const int WINDOW_WIDTH = 560;
const int MARGIN = 10;
const int ROW_HEIGHT = 25;
const int BUTTON_WIDTH = 30;
const int BUTTON_GAP = 5;
const int FIELD_WIDTH = 60;
const int SPEED_WIDTH = 65;
// The labels left of the fields.
const int LABEL_ROOM = 50;
// The toolkit's symbols: a bar and a triangle, a triangle, two bars.
const char* const PREVIOUS_LABEL = "@|<";
const char* const NEXT_LABEL = "@>|";
const char* const PLAY_LABEL = "@>";
const char* const STOP_LABEL = "@||";
// A bar parts two rows of the menu. The rows keep the order of PLAY_SPEEDS, because speedChosen
// uses the row number as an index into it: row 2 is 1x and PLAY_SPEEDS[2] is 1.
const char* const SPEED_ROWS = "0.25x|0.5x|1x|2x";
const int NORMAL_SPEED_ROW = 2;

// The controls' names, as the controls window labels them.
std::vector<std::string> controlNames()
{
    ModelerApplication* app = ModelerApplication::Instance();
    std::vector<std::string> names;
    // A control without a label box goes by its index, counted from 0, so the fourth would be
    // "Control 3". The sheet still gets one name for each control.
    for (int i = 0; i < app->GetNumControls(); ++i)
        names.push_back(app->labelBoxes != nullptr && app->labelBoxes[i] != nullptr
                            ? app->labelBoxes[i]->label()
                            : "Control " + std::to_string(i));
    return names;
}

}  // namespace

TimelineWindow::TimelineWindow(KeysCommands& keys) : keys(keys)
{
    const std::vector<std::string> names = controlNames();
    // The frame numbers, the summary and the camera, then every control.
    const int sheetHeight = DOPE_SHEET_ROW_HEIGHT * (3 + int(names.size())) + 4;
    // The top margin, two rows and two gaps: 10 + 50 + 10 puts the sheet at y 70.
    const int sheetY = MARGIN + 2 * ROW_HEIGHT + 2 * BUTTON_GAP;
    const int height = sheetY + sheetHeight + MARGIN;
    // From here to end() the toolkit adds each new widget to this window, which then owns it.
    frameWindow = new Fl_Window(WINDOW_WIDTH, height, TIMELINE_TITLE);
    setProgramIdentity(frameWindow);

    // The slider's frames line up with the dope sheet's, right of its names.
    const int trackX = MARGIN + DopeSheet::LABEL_WIDTH;
    frameTrack = new TimelineTrack(trackX, MARGIN, WINDOW_WIDTH - MARGIN - trackX, ROW_HEIGHT);
    frameTrack->callback(trackCallback, this);
    frameTrack->tooltip("Drag to see each frame");

    const int row = MARGIN + ROW_HEIGHT + BUTTON_GAP;
    int x = MARGIN;
    previousKeyButton = new Fl_Button(x, row, BUTTON_WIDTH, ROW_HEIGHT, PREVIOUS_LABEL);
    previousKeyButton->callback(previousCallback, this);
    previousKeyButton->tooltip("Previous Key");
    x += BUTTON_WIDTH + BUTTON_GAP;
    playKeysButton = new Fl_Button(x, row, BUTTON_WIDTH, ROW_HEIGHT, PLAY_LABEL);
    playKeysButton->callback(playCallback, this);
    playKeysButton->tooltip("Play");
    x += BUTTON_WIDTH + BUTTON_GAP;
    nextKeyButton = new Fl_Button(x, row, BUTTON_WIDTH, ROW_HEIGHT, NEXT_LABEL);
    nextKeyButton->callback(nextCallback, this);
    nextKeyButton->tooltip("Next Key");
    x += BUTTON_WIDTH + LABEL_ROOM;

    frameInput = new SelectingIntInput(x, row, FIELD_WIDTH, ROW_HEIGHT, "Frame");
    frameInput->callback(frameCallback, this);
    // With FL_WHEN_NOT_CHANGED, Enter runs the callback even if the text was not edited.
    frameInput->when(FL_WHEN_ENTER_KEY | FL_WHEN_NOT_CHANGED);
    frameInput->tooltip("The frame shown; type one and press Enter to see it");
    x += FIELD_WIDTH + LABEL_ROOM;
    playSpeed = new Fl_Choice(x, row, SPEED_WIDTH, ROW_HEIGHT, "Speed");
    playSpeed->add(SPEED_ROWS);
    playSpeed->value(NORMAL_SPEED_ROW);
    playSpeed->callback(speedCallback, this);
    playSpeed->tooltip("How fast Play plays: the frames are the same at any speed");
    lengthInput = new SelectingIntInput(WINDOW_WIDTH - MARGIN - FIELD_WIDTH, row, FIELD_WIDTH,
                                        ROW_HEIGHT, "Length");
    lengthInput->callback(lengthCallback, this);
    // FL_WHEN_RELEASE also runs the callback when an edited field loses the focus, so leaving the
    // field commits the length as Enter does.
    lengthInput->when(FL_WHEN_ENTER_KEY | FL_WHEN_RELEASE);
    lengthInput->tooltip("Frames in the animation; Enter to change");

    // The sheet takes the slider by reference, so the slider has to be made first.
    dopeSheet = new DopeSheet(MARGIN, sheetY, WINDOW_WIDTH - 2 * MARGIN, sheetHeight, keys, *frameTrack,
                              names);
    dopeSheet->tooltip("Click a key's mark to select it, Shift+click to add one; drag to move the "
                       "keys, Delete to remove them. Beside each key: L linear, S smooth, I ease in, "
                       "O ease out, H hold");

    frameWindow->end();
    // Wider, not taller: the slider and the sheet take the width.
    frameWindow->resizable(frameTrack);
    // Equal least and greatest heights fix the height; a greatest width of 0 sets no limit.
    frameWindow->size_range(WINDOW_WIDTH / 2 + DopeSheet::LABEL_WIDTH, height, 0, height);
}

TimelineWindow::~TimelineWindow()
{
    // Deleting the window deletes the widgets in it too, so none of them is deleted on its own.
    delete frameWindow;
}

void TimelineWindow::show()
{
    frameWindow->show();
}

void TimelineWindow::update(const Timeline& timeline, int frame, bool playing,
                            const std::vector<KeyMark>& selected)
{
    // Setting the range and value from code runs no callback, so showing a frame here does not
    // send it back to keys as a request. Frames count from 1.
    frameTrack->range(1, timeline.length);
    frameTrack->value(frame);
    std::vector<int> frames;
    for (const Key& key : timeline.keys)
        frames.push_back(key.frame);
    frameTrack->marks(frames);
    dopeSheet->show(timeline, frame, selected);
    // frameShown and lengthShown start at 0, so the first update with a frame and length of 1 or
    // more fills both fields.
    if (frame != frameShown) {
        frameShown = frame;
        frameInput->value(std::to_string(frame).c_str());
    }
    if (timeline.length != lengthShown) {
        lengthShown = timeline.length;
        lengthInput->value(std::to_string(lengthShown).c_str());
    }
    // The button keeps the pointer, not a copy of the text; both labels are constants that last as
    // long as the program.
    playKeysButton->label(playing ? STOP_LABEL : PLAY_LABEL);
}

// A frame that is none is refused with the reason, and the box shows the
// frame again.
void TimelineWindow::frameEntered()
{
    if (!keys.typeFrame(frameInput->value()))
        frameInput->value(std::to_string(frameShown).c_str());
}

// A length the timeline cannot take is refused with the reason, and the
// field shows the length again.
void TimelineWindow::lengthEntered()
{
    const std::string text = lengthInput->value();
    // Text equal to the length shown asks for nothing: with 100 shown, "100" ends here. Anything
    // else goes to typeLength, which judges it.
    if (text != std::to_string(lengthShown) && !keys.typeLength(text))
        lengthInput->value(std::to_string(lengthShown).c_str());
}

void TimelineWindow::speedChosen()
{
    const int row = playSpeed->value();
    // A choice with no row picked has the value -1, which must not index the table.
    if (row >= 0 && row < int(std::size(PLAY_SPEEDS)))
        keys.setPlaySpeed(PLAY_SPEEDS[row]);
}

void TimelineWindow::trackCallback(Fl_Widget* widget, void* data)
{
    // The slider moves in steps of 1, so the conversion to int drops no fraction.
    static_cast<TimelineWindow*>(data)->keys.showFrame(int(static_cast<TimelineTrack*>(widget)->value()));
}

void TimelineWindow::frameCallback(Fl_Widget*, void* data)
{
    static_cast<TimelineWindow*>(data)->frameEntered();
}

void TimelineWindow::lengthCallback(Fl_Widget*, void* data)
{
    static_cast<TimelineWindow*>(data)->lengthEntered();
}

void TimelineWindow::speedCallback(Fl_Widget*, void* data)
{
    static_cast<TimelineWindow*>(data)->speedChosen();
}

void TimelineWindow::previousCallback(Fl_Widget*, void* data)
{
    static_cast<TimelineWindow*>(data)->keys.previousKey();
}

void TimelineWindow::playCallback(Fl_Widget*, void* data)
{
    static_cast<TimelineWindow*>(data)->keys.play();
}

void TimelineWindow::nextCallback(Fl_Widget*, void* data)
{
    static_cast<TimelineWindow*>(data)->keys.nextKey();
}
