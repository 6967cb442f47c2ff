// The pick buffer: the screen's geometry, and the pick colours that name
// the body parts drawn, as levels of the colour buffer's own depth.
#pragma once

#include "draw/opengl_target.h"
#include "viewing/picking.h"

class PickTarget : public OpenGLTarget {
public:
    // `bits`: the colour buffer's bits per channel during the render.
    explicit PickTarget(const int bits[NUM_CHANNELS]) : bits(bits) {}
    void pickColor(unsigned char r, unsigned char g, unsigned char b) override;

private:
    const int* bits;
};
