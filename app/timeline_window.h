// The Timeline window: the frame slider with its key marks, the frame's
// number, the length, and the previous key, play and next key buttons.
// Every change goes to the Keys commands (keys_commands.h), which tell the
// window what to show.
#pragma once

#include "timeline/keys.h"

class Fl_Button;
class Fl_Int_Input;
class Fl_Value_Output;
class Fl_Widget;
class Fl_Window;
class KeysCommands;
class TimelineTrack;

class TimelineWindow {
public:
    explicit TimelineWindow(KeysCommands& keys);
    ~TimelineWindow();
    TimelineWindow(const TimelineWindow&) = delete;
    TimelineWindow& operator=(const TimelineWindow&) = delete;

    void show();

    // Shows `timeline` with frame `frame` current; the length field is
    // written only when the length changed, so text being typed stays.
    void update(const Timeline& timeline, int frame, bool playing);

    Fl_Window* window() const { return frameWindow; }
    TimelineTrack* track() const { return frameTrack; }
    Fl_Value_Output* frameNumber() const { return frameOutput; }
    Fl_Int_Input* lengthField() const { return lengthInput; }
    Fl_Button* previousButton() const { return previousKeyButton; }
    Fl_Button* playButton() const { return playKeysButton; }
    Fl_Button* nextButton() const { return nextKeyButton; }

private:
    static void trackCallback(Fl_Widget* widget, void* data);
    static void lengthCallback(Fl_Widget* widget, void* data);
    static void previousCallback(Fl_Widget* widget, void* data);
    static void playCallback(Fl_Widget* widget, void* data);
    static void nextCallback(Fl_Widget* widget, void* data);
    void lengthEntered();

    KeysCommands& keys;
    Fl_Window* frameWindow;
    TimelineTrack* frameTrack;
    Fl_Button* previousKeyButton;
    Fl_Button* playKeysButton;
    Fl_Button* nextKeyButton;
    Fl_Value_Output* frameOutput;
    Fl_Int_Input* lengthInput;
    int lengthShown = 0;
};
