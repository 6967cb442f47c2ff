// The GLU quadric surfaces the primitives are made of: a sphere, a
// cylinder's side and an end disk, each with the quality's divisions. A
// surface is issued either as today's immediate-mode GLU calls on a fresh
// quadric, or replayed from a display list compiled once from exactly those
// calls, which sends the same vertices, normals and texture coordinates.
#pragma once

#include <GL/gl.h>

#include <vector>

enum SurfaceKind { SPHERE_SURFACE, CYLINDER_SIDE, END_DISK };

// Everything GLU's output depends on. For a sphere `a` is the radius; for a
// side `a`, `b` and `c` are the base radius, top radius and height; for a
// disk `a` is the outer radius and `inside` turns it to face -z.
struct QuadricSurface {
    SurfaceKind kind;
    double a, b, c;
    int divisions;
    bool inside;
};

bool operator==(const QuadricSurface& left, const QuadricSurface& right);

// Today's path: a fresh quadric (filled, with texture coordinates), the
// GLU call, and the quadric deleted.
void issueSurface(const QuadricSurface& surface);

// Display lists of the surfaces drawn so far, in the OpenGL context that
// was current when the first was compiled. Lists die with their context, so
// a different current context starts the table afresh.
class SurfaceLists {
public:
    // Replays the surface's list, compiling it first if it is new. Past
    // MAX_LISTS distinct surfaces, new ones are issued immediately instead,
    // so a model with endlessly varying sizes cannot grow the table; so are
    // all surfaces outside the GL_RENDER render mode.
    void draw(const QuadricSurface& surface);

    // Drops the table without deleting the lists: for a context that is
    // gone, or that a new one with the same address has replaced.
    void forget();

    int size() const { return int(entries.size()); }

    static constexpr int MAX_LISTS = 1024;

private:
    struct Entry {
        QuadricSurface surface;
        GLuint list;
    };
    GLuint listFor(const QuadricSurface& surface);

    const void* context = nullptr;
    std::vector<Entry> entries;
};
