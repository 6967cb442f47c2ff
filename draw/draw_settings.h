// The process-wide draw settings: draw mode and tessellation quality from
// the View menu, the current material, and the scene file of a running
// ray-tracer export.
#pragma once

#include <cstdint>
#include <cstdio>

#include "draw/quadric_surface.h"

class DrawTarget;

enum DrawMode : int32_t { NORMAL = 1, WIREFRAME = 2, FLAT = 3 };

enum Quality : int32_t { HIGH = 0, MEDIUM = 1, LOW = 2, POOR = 3 };

// Slices and stacks of curved surfaces at a quality: 32, 20, 12 or 8.
int divisionsFor(Quality quality);

class DrawSettings {
public:
    static DrawSettings* instance();

    void setDrawMode(DrawMode mode);
    void setQuality(Quality quality);

    // Each colour setter stores (r, g, b, 1); in NORMAL mode it also sends
    // the material to OpenGL. setDiffuseColor sets the current colour
    // instead in the other modes.
    void setAmbientColor(float r, float g, float b);
    void setDiffuseColor(float r, float g, float b);
    void setSpecularColor(float r, float g, float b);
    void setShininess(float s);

    // Polygon mode and shade model for drawMode.
    void applyDrawMode();

    // The target of the draw that runs now; none for the screen
    // (draw/draw_target.h).
    DrawTarget* target = nullptr;
    // Set only while a scene export runs; export/ray_file.cpp opens and
    // saves it, and chooses its own target for the primitives meanwhile.
    FILE* rayFile = nullptr;
    DrawMode drawMode = NORMAL;
    Quality quality = MEDIUM;
    float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float shininess = 0.5f;

    // True: the quadric surfaces replay display lists, each compiled once
    // from the GLU calls of the immediate path. False: every surface is
    // issued in immediate mode on a fresh GLU quadric, the reference for
    // the same picture.
    bool cachedSurfaces = true;
    SurfaceLists surfaceLists;
    // True: in the filled modes an end disk inside a ball drawn about it is
    // left out, since it changes no pixel (drawCylinder). False: the full
    // stream, every disk drawn, the reference for the same picture.
    bool leaveOutHiddenDisks = true;
};

// Shorthands for the current settings' setters, as the models call them.
void setAmbientColor(float r, float g, float b);
void setDiffuseColor(float r, float g, float b);
void setSpecularColor(float r, float g, float b);
void setShininess(float s);
