#include "draw/quadric_surface.h"

#include <EGL/egl.h>
#include <GL/glu.h>
#include <GL/glx.h>

bool operator==(const QuadricSurface& left, const QuadricSurface& right)
{
    return left.kind == right.kind && left.a == right.a && left.b == right.b &&
           left.c == right.c && left.divisions == right.divisions && left.inside == right.inside;
}

void issueSurface(const QuadricSurface& surface)
{
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluQuadricTexture(quadric, GL_TRUE);
    switch (surface.kind) {
    case SPHERE_SURFACE:
        gluSphere(quadric, surface.a, surface.divisions, surface.divisions);
        break;
    case CYLINDER_SIDE:
        gluCylinder(quadric, surface.a, surface.b, surface.c, surface.divisions, surface.divisions);
        break;
    case END_DISK:
        gluQuadricOrientation(quadric, surface.inside ? GLU_INSIDE : GLU_OUTSIDE);
        gluDisk(quadric, 0.0, surface.a, surface.divisions, surface.divisions);
        break;
    }
    gluDeleteQuadric(quadric);
}

void SurfaceLists::draw(const QuadricSurface& surface)
{
    // Feedback and selection take the immediate calls: Mesa 22's software
    // renderer crashes replaying these lists in feedback mode.
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    GLuint list = renderMode == GL_RENDER ? listFor(surface) : 0;
    if (list == 0)
        issueSurface(surface);
    else
        glCallList(list);
}

void SurfaceLists::forget()
{
    context = nullptr;
    entries.clear();
}

GLuint SurfaceLists::listFor(const QuadricSurface& surface)
{
    // The window's contexts are GLX ones, the off-screen one is EGL's.
    const void* current = glXGetCurrentContext();
    if (current == nullptr)
        current = eglGetCurrentContext();
    if (current != context) {
        forget();
        context = current;
    }
    for (const Entry& entry : entries) {
        if (!(entry.surface == surface))
            continue;
        if (glIsList(entry.list))
            return entry.list;
        // A new context at the old one's address: none of the lists exist.
        forget();
        context = current;
        break;
    }
    if (current == nullptr || size() >= MAX_LISTS)
        return 0;

    GLuint list = glGenLists(1);
    if (list == 0)
        return 0;
    // Compiled, not executed: the caller replays it like any other.
    glNewList(list, GL_COMPILE);
    issueSurface(surface);
    glEndList();
    entries.push_back({surface, list});
    return list;
}
