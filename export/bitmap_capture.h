// Capture of the model view as pixels: one direct draw into the back
// buffer, read back bottom row first.
#pragma once

#include <vector>

class ModelerView;

// view->w() * view->h() * 3 bytes of red, green, blue; the view's context
// is made current and the view drawn once (no buffer swap).
std::vector<unsigned char> captureView(ModelerView* view);
