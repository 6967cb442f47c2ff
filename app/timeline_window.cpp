#include "app/timeline_window.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Window.H>

#include <string>

#include "app/keys_commands.h"
#include "app/program_icon.h"
#include "app/selecting_input.h"
#include "app/timeline_track.h"

namespace {

const char* const TIMELINE_TITLE = "Timeline";
const int WINDOW_WIDTH = 440;
const int WINDOW_HEIGHT = 75;
const int MARGIN = 10;
const int ROW_HEIGHT = 25;
const int BUTTON_WIDTH = 30;
const int BUTTON_GAP = 5;
const int FIELD_WIDTH = 70;
// The toolkit's symbols: a bar and a triangle, a triangle, two bars.
const char* const PREVIOUS_LABEL = "@|<";
const char* const NEXT_LABEL = "@>|";
const char* const PLAY_LABEL = "@>";
const char* const STOP_LABEL = "@||";

}  // namespace

TimelineWindow::TimelineWindow(KeysCommands& keys) : keys(keys)
{
    frameWindow = new Fl_Window(WINDOW_WIDTH, WINDOW_HEIGHT, TIMELINE_TITLE);
    setProgramIdentity(frameWindow);

    frameTrack = new TimelineTrack(MARGIN, MARGIN, WINDOW_WIDTH - 2 * MARGIN, ROW_HEIGHT);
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

    // The labels sit left of their fields.
    frameOutput = new Fl_Value_Output(WINDOW_WIDTH / 2 - FIELD_WIDTH / 2, row, FIELD_WIDTH, ROW_HEIGHT,
                                      "Frame");
    frameOutput->align(FL_ALIGN_LEFT);
    frameOutput->step(1);
    lengthInput = new SelectingIntInput(WINDOW_WIDTH - MARGIN - FIELD_WIDTH, row, FIELD_WIDTH, ROW_HEIGHT,
                                   "Length");
    lengthInput->callback(lengthCallback, this);
    lengthInput->when(FL_WHEN_ENTER_KEY | FL_WHEN_RELEASE);
    lengthInput->tooltip("Frames in the animation; Enter to change");

    frameWindow->end();
    // Wider, not taller: the slider takes the width.
    frameWindow->resizable(frameTrack);
    frameWindow->size_range(WINDOW_WIDTH / 2, WINDOW_HEIGHT, 0, WINDOW_HEIGHT);
}

TimelineWindow::~TimelineWindow()
{
    delete frameWindow;
}

void TimelineWindow::show()
{
    frameWindow->show();
}

void TimelineWindow::update(const Timeline& timeline, int frame, bool playing)
{
    frameTrack->range(1, timeline.length);
    frameTrack->value(frame);
    std::vector<int> frames;
    for (const Key& key : timeline.keys)
        frames.push_back(key.frame);
    frameTrack->marks(frames);
    frameOutput->value(frame);
    if (timeline.length != lengthShown) {
        lengthShown = timeline.length;
        lengthInput->value(std::to_string(lengthShown).c_str());
    }
    playKeysButton->label(playing ? STOP_LABEL : PLAY_LABEL);
}

// A length the timeline cannot take is refused with the reason, and the
// field shows the length again.
void TimelineWindow::lengthEntered()
{
    const std::string text = lengthInput->value();
    if (text != std::to_string(lengthShown) && !keys.typeLength(text))
        lengthInput->value(std::to_string(lengthShown).c_str());
}

void TimelineWindow::trackCallback(Fl_Widget* widget, void* data)
{
    static_cast<TimelineWindow*>(data)->keys.showFrame(int(static_cast<TimelineTrack*>(widget)->value()));
}

void TimelineWindow::lengthCallback(Fl_Widget*, void* data)
{
    static_cast<TimelineWindow*>(data)->lengthEntered();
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
