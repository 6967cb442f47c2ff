// The Timeline window's frame slider: a horizontal slider over the frames,
// with a mark on the track at every key.
#pragma once

#include <FL/Fl_Slider.H>

#include <vector>

// The marks' colour, apart from the slider's own.
extern const Fl_Color KEY_MARK_COLOR;
// The marks' height from the bottom of the track, and their width.
inline constexpr int KEY_MARK_HEIGHT = 6;
inline constexpr int KEY_MARK_WIDTH = 3;

class TimelineTrack : public Fl_Slider {
public:
    TimelineTrack(int x, int y, int w, int h);

    // The frames that have keys.
    void marks(const std::vector<int>& frames);

    // The window x of the middle of the slider's knob when it stands at
    // `frame`: where that frame's mark is drawn.
    int frameX(int frame) const;
    // The frame whose x is nearest window x `x`, within the slider's range.
    int frameAt(int x) const;

protected:
    void draw() override;

private:
    std::vector<int> keyFrames;
};
