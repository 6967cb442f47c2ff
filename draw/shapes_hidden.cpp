/*
 * Reduces every primitive to the applyDrawMode() call that OpenGLTarget makes first for the same
 * shape, ignoring sizes and points and issuing no geometry.
 */
#include "draw/shapes_hidden.h"

#include "draw/draw_settings.h"

void ShapesHidden::sphere(double)
{
    DrawSettings::instance()->applyDrawMode();
}

void ShapesHidden::box(double, double, double)
{
    DrawSettings::instance()->applyDrawMode();
}

void ShapesHidden::cylinder(double, double, double, EndBalls)
{
    DrawSettings::instance()->applyDrawMode();
}

void ShapesHidden::triangle(const double*, const double*, const double*)
{
    DrawSettings::instance()->applyDrawMode();
}
