// The Timeline window: the frame slider with its key marks, the previous
// key, play and next key buttons, the Frame box (a frame typed there is
// shown), the playback speed, the length, and the dope sheet below
// (dope_sheet.h). Every change goes to the Keys commands (keys_commands.h),
// which tell the window what to show.
#pragma once

#include <vector>

#include "timeline/key_marks.h"
#include "timeline/keys.h"

class DopeSheet;
class Fl_Button;
class Fl_Choice;
class Fl_Int_Input;
class Fl_Widget;
class Fl_Window;
class KeysCommands;
class TimelineTrack;

// The playback speeds the window offers, in the order it lists them.
inline constexpr double PLAY_SPEEDS[] = {0.25, 0.5, 1, 2};

class TimelineWindow {
public:
    explicit TimelineWindow(KeysCommands& keys);
    ~TimelineWindow();
    TimelineWindow(const TimelineWindow&) = delete;
    TimelineWindow& operator=(const TimelineWindow&) = delete;

    void show();

    // Shows `timeline` with frame `frame` current and the marks `selected`;
    // the frame and length fields are written only when what they show
    // changed, so text being typed stays.
    void update(const Timeline& timeline, int frame, bool playing, const std::vector<KeyMark>& selected);

    Fl_Window* window() const { return frameWindow; }
    TimelineTrack* track() const { return frameTrack; }
    DopeSheet* sheet() const { return dopeSheet; }
    Fl_Int_Input* frameField() const { return frameInput; }
    Fl_Int_Input* lengthField() const { return lengthInput; }
    Fl_Choice* speedChoice() const { return playSpeed; }
    Fl_Button* previousButton() const { return previousKeyButton; }
    Fl_Button* playButton() const { return playKeysButton; }
    Fl_Button* nextButton() const { return nextKeyButton; }

private:
    static void trackCallback(Fl_Widget* widget, void* data);
    static void frameCallback(Fl_Widget* widget, void* data);
    static void lengthCallback(Fl_Widget* widget, void* data);
    static void speedCallback(Fl_Widget* widget, void* data);
    static void previousCallback(Fl_Widget* widget, void* data);
    static void playCallback(Fl_Widget* widget, void* data);
    static void nextCallback(Fl_Widget* widget, void* data);
    void frameEntered();
    void lengthEntered();
    void speedChosen();

    KeysCommands& keys;
    Fl_Window* frameWindow;
    TimelineTrack* frameTrack;
    DopeSheet* dopeSheet;
    Fl_Button* previousKeyButton;
    Fl_Button* playKeysButton;
    Fl_Button* nextKeyButton;
    Fl_Int_Input* frameInput;
    Fl_Choice* playSpeed;
    Fl_Int_Input* lengthInput;
    int frameShown = 0;
    int lengthShown = 0;
};
