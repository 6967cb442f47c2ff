#include "app/timeline_track.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>

const Fl_Color KEY_MARK_COLOR = fl_rgb_color(220, 20, 20);

TimelineTrack::TimelineTrack(int x, int y, int w, int h) : Fl_Slider(x, y, w, h)
{
    type(FL_HOR_NICE_SLIDER);
    step(1);
}

void TimelineTrack::marks(const std::vector<int>& frames)
{
    if (frames == keyFrames)
        return;
    keyFrames = frames;
    redraw();
}

// The knob's width and travel as the toolkit lays a nice slider out: a
// knob at least half the height and four more pixels wide, moving over
// the inner width less its own.
int TimelineTrack::frameX(int frame) const
{
    const int inner = w() - Fl::box_dw(box());
    const int knob = std::max(int(slider_size() * inner + 0.5), (h() - Fl::box_dh(box())) / 2 + 1 + 4);
    double along = 0.5;
    if (maximum() > minimum())
        along = std::clamp((frame - minimum()) / (maximum() - minimum()), 0.0, 1.0);
    return x() + Fl::box_dx(box()) + int(along * (inner - knob) + 0.5) + knob / 2;
}

int TimelineTrack::frameAt(int x) const
{
    const int first = int(minimum());
    const int last = int(maximum());
    int nearest = first;
    // Binary search over the frames: frameX goes up with the frame.
    int low = first;
    int high = last;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (frameX(middle) < x)
            low = middle + 1;
        else
            high = middle;
    }
    nearest = low;
    if (nearest > first && std::abs(frameX(nearest - 1) - x) <= std::abs(frameX(nearest) - x))
        --nearest;
    return nearest;
}

void TimelineTrack::draw()
{
    Fl_Slider::draw();
    const int bottom = y() + h() - Fl::box_dy(box());
    fl_color(KEY_MARK_COLOR);
    for (int frame : keyFrames)
        fl_rectf(frameX(frame) - KEY_MARK_WIDTH / 2, bottom - KEY_MARK_HEIGHT, KEY_MARK_WIDTH,
                 KEY_MARK_HEIGHT);
}
