/*
 * Keeps the current draw target as one pointer in the shared DrawSettings, where null means the
 * OpenGL target, and passes node and matrix events to it.
 */
#include "draw/draw_target.h"

#include <GL/gl.h>

#include "draw/draw_settings.h"
#include "draw/opengl_target.h"

DrawTarget& currentDrawTarget()
{
    DrawTarget* chosen = DrawSettings::instance()->target;
    return chosen != nullptr ? *chosen : openGLTarget();
}

TargetInUse::TargetInUse(DrawTarget& target) : previous(DrawSettings::instance()->target)
{
    DrawSettings::instance()->target = &target;
}

// Uses must end in reverse order of construction, or a stale target comes back.
TargetInUse::~TargetInUse()
{
    DrawSettings::instance()->target = previous;
}

void chooseDrawTarget(DrawTarget* target)
{
    DrawSettings::instance()->target = target;
}

void pushMatrix()
{
    glPushMatrix();
    currentDrawTarget().matrixPushed();
}

void popMatrix()
{
    // Popped first, so the target is told with the outer matrix already current.
    glPopMatrix();
    currentDrawTarget().matrixPopped();
}

void beginNode(const std::string& name)
{
    currentDrawTarget().beginNode(name);
}
