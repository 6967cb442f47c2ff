/*
 * Scales each pick code to its own channel's depth before setting OpenGL's colour.
 */
#include "viewing/pick_target.h"

#include <GL/gl.h>

void PickTarget::pickColor(unsigned char r, unsigned char g, unsigned char b)
{
    glColor3f(pickLevel(r, bits[RED_CHANNEL]), pickLevel(g, bits[GREEN_CHANNEL]),
              pickLevel(b, bits[BLUE_CHANNEL]));
}
