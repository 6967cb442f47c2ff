// What the exports draw, without knowing whose drawing it is: its size in
// pixels now, and one frame drawn at once (not a redraw request) with its
// OpenGL context made current. The model view gives one of itself.
#pragma once

#include <functional>

struct FrameSource {
    int width = 0;
    int height = 0;
    std::function<void()> drawNow;
};
