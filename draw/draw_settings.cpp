/*
 * Keeps the single set of draw settings and passes it on to OpenGL. The material setters store a
 * value and then send it if the mode calls for it, while draw mode and quality are only stored:
 * the mode takes effect when applyDrawMode runs, the quality when divisionsFor turns it into a
 * subdivision count. The free functions at the end forward to the one instance.
 */
#include "draw/draw_settings.h"

#include <GL/gl.h>

int divisionsFor(Quality quality)
{
    switch (quality) {
    case HIGH:
        return 32;
    case MEDIUM:
        return 20;
    case LOW:
        return 12;
    case POOR:
        return 8;
    }
    // Reached for a value outside the enumerators, which the int32_t base can hold; it gets the
    // same count as MEDIUM.
    return 20;
}

DrawSettings* DrawSettings::instance()
{
    // Built on first use; the initial colours reach OpenGL only through a
    // later setter, since no context need be current yet.
    static DrawSettings settings;
    return &settings;
}

void DrawSettings::setDrawMode(DrawMode mode)
{
    // Makes no OpenGL call, so no context is needed; stored colours are not resent either, and
    // each reaches the material at its next setter call in NORMAL mode.
    drawMode = mode;
}

void DrawSettings::setQuality(Quality newQuality)
{
    quality = newQuality;
}

static void storeColor(float color[4], float r, float g, float b)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = 1.0f;
}

void DrawSettings::setAmbientColor(float r, float g, float b)
{
    storeColor(ambient, r, g, b);
    if (drawMode == NORMAL)
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
}

void DrawSettings::setDiffuseColor(float r, float g, float b)
{
    storeColor(diffuse, r, g, b);
    if (drawMode == NORMAL)
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    else
        glColor3f(r, g, b);
}

void DrawSettings::setSpecularColor(float r, float g, float b)
{
    storeColor(specular, r, g, b);
    if (drawMode == NORMAL)
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
}

void DrawSettings::setShininess(float s)
{
    shininess = s;
    // Front only: back faces keep whatever shininess they had.
    if (drawMode == NORMAL)
        glMaterialf(GL_FRONT, GL_SHININESS, s);
}

void DrawSettings::applyDrawMode()
{
    // A value outside the three modes leaves the polygon mode and shade model as they were.
    switch (drawMode) {
    case NORMAL:
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_SMOOTH);
        break;
    case WIREFRAME:
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glShadeModel(GL_FLAT);
        break;
    case FLAT:
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_FLAT);
        break;
    }
}

void setAmbientColor(float r, float g, float b)
{
    DrawSettings::instance()->setAmbientColor(r, g, b);
}

void setDiffuseColor(float r, float g, float b)
{
    DrawSettings::instance()->setDiffuseColor(r, g, b);
}

void setSpecularColor(float r, float g, float b)
{
    DrawSettings::instance()->setSpecularColor(r, g, b);
}

void setShininess(float s)
{
    DrawSettings::instance()->setShininess(s);
}
