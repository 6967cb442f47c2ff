/*
 * Sends each primitive down one of four paths. While bounds is set, the shape is recorded under
 * the current model-view matrix and the call ends before any drawing state changes. Otherwise
 * beginPrimitive applies the draw mode and chooses between drawing, writing a scene block and
 * doing nothing. Curved shapes are drawn as QuadricSurface values through drawSurface, boxes and
 * triangles in immediate mode. The matrix is read from OpenGL at the time of the call, so callers
 * must have their transform in place first.
 */
#include "draw/primitives.h"

#include <GL/gl.h>

#include "draw/draw_settings.h"
#include "draw/hidden_disk.h"
#include "export/ray_file.h"

// What a primitive does with its shape.
enum PrimitiveTarget { DRAWN, WRITTEN_TO_SCENE, HIDDEN };

// Applies the draw mode (also during an export) and tells whether the
// primitive should draw, write its scene block or do neither.
static PrimitiveTarget beginPrimitive(DrawSettings* settings)
{
    // Runs before the hidden test, so a hidden primitive still leaves the polygon mode and shade
    // model of a drawn one.
    settings->applyDrawMode();
    if (settings->shapesHidden)
        return HIDDEN;
    // Hiding was tested first and so wins over an open scene file: skipped frames write nothing to
    // it.
    return settings->rayFile == nullptr ? DRAWN : WRITTEN_TO_SCENE;
}

// A surface either from its compiled display list or, on the reference
// path, from a fresh quadric of its own, deleted straight after use.
static void drawSurface(DrawSettings* settings, const QuadricSurface& surface)
{
    if (settings->cachedSurfaces)
        settings->surfaceLists.draw(surface);
    else
        issueSurface(surface);
}

static void modelViewMatrix(double mtx[16])
{
    glGetDoublev(GL_MODELVIEW_MATRIX, mtx);
}

// The push, translate or scale, and pop below act on the stack of the current matrix mode, so
// callers save the mode, switch to GL_MODELVIEW and restore it afterwards. The initial value
// stands if the query sets nothing.
static GLint currentMatrixMode()
{
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    return mode;
}

void drawSphere(double radius)
{
    DrawSettings* settings = DrawSettings::instance();
    if (settings->bounds != nullptr) {
        double mtx[16];
        modelViewMatrix(mtx);
        recordSphereBounds(*settings->bounds, mtx, radius);
        return;
    }
    const PrimitiveTarget target = beginPrimitive(settings);
    if (target == HIDDEN)
        return;
    if (target == WRITTEN_TO_SCENE) {
        writeRayTransform();
        // A sphere of radius 1 scaled evenly. The closing text below has one parenthesis more than
        // this line opens, so it also ends the enclosing transform.
        fprintf(settings->rayFile, "scale(%f,%f,%f,sphere {\n", radius, radius, radius);
        writeRayMaterial();
        fprintf(settings->rayFile, "}))\n");
        return;
    }
    int divisions = divisionsFor(settings->quality);
    // The unused fields are fixed at 0 and false because surfaces are compared field by field to
    // find a display list; equal spheres must give equal values. The divisions count too, so
    // another quality gets its own list.
    drawSurface(settings, {SPHERE_SURFACE, radius, 0.0, 0.0, divisions, false});
}

void drawBox(double x, double y, double z)
{
    DrawSettings* settings = DrawSettings::instance();
    if (settings->bounds != nullptr) {
        double mtx[16];
        modelViewMatrix(mtx);
        recordBoxBounds(*settings->bounds, mtx, x, y, z);
        return;
    }
    const PrimitiveTarget target = beginPrimitive(settings);
    if (target == HIDDEN)
        return;
    if (target == WRITTEN_TO_SCENE) {
        writeRayTransform();
        // The shift sits inside the scale and is stretched with it: for x = 4 the box moves by 0.5
        // * 4 = 2, half its side, which matches the drawn box's corner at the local origin.
        fprintf(settings->rayFile, "scale(%f,%f,%f,translate(0.5,0.5,0.5,box {\n", x, y, z);
        writeRayMaterial();
        fprintf(settings->rayFile, "})))\n");
        return;
    }
    GLint savemode = currentMatrixMode();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Stretches the unit cube below to the wanted size. The push and pop around it keep the scale
    // from reaching whatever is drawn next.
    glScaled(x, y, z);

    // Each face counter-clockwise as seen from outside the unit cube.
    glBegin(GL_QUADS);
    glNormal3d(0.0, 0.0, -1.0);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 1.0, 0.0);
    glVertex3d(1.0, 1.0, 0.0);
    glVertex3d(1.0, 0.0, 0.0);

    glNormal3d(0.0, -1.0, 0.0);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(1.0, 0.0, 0.0);
    glVertex3d(1.0, 0.0, 1.0);
    glVertex3d(0.0, 0.0, 1.0);

    glNormal3d(-1.0, 0.0, 0.0);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 0.0, 1.0);
    glVertex3d(0.0, 1.0, 1.0);
    glVertex3d(0.0, 1.0, 0.0);

    glNormal3d(0.0, 0.0, 1.0);
    glVertex3d(0.0, 0.0, 1.0);
    glVertex3d(1.0, 0.0, 1.0);
    glVertex3d(1.0, 1.0, 1.0);
    glVertex3d(0.0, 1.0, 1.0);

    glNormal3d(0.0, 1.0, 0.0);
    glVertex3d(0.0, 1.0, 0.0);
    glVertex3d(0.0, 1.0, 1.0);
    glVertex3d(1.0, 1.0, 1.0);
    glVertex3d(1.0, 1.0, 0.0);

    glNormal3d(1.0, 0.0, 0.0);
    glVertex3d(1.0, 0.0, 0.0);
    glVertex3d(1.0, 1.0, 0.0);
    glVertex3d(1.0, 1.0, 1.0);
    glVertex3d(1.0, 0.0, 1.0);
    glEnd();

    // Pop while GL_MODELVIEW is still selected; restoring the mode first could pop another stack.
    glPopMatrix();
    glMatrixMode(savemode);
}

// Whether the disk can be left out (draw/hidden_disk.h): a filled frame
// whose depth test keeps the nearer fragment and whose colours are not
// blended, and a ball that hides the disk in this frame. Wireframe lines
// cover nothing, so there every disk is drawn.
static bool diskHidden(const DrawSettings* settings, double diskRadius, double ballRadius,
                       double centreZ, int divisions)
{
    bool filled = settings->drawMode == NORMAL || settings->drawMode == FLAT;
    // The size test needs no OpenGL state, so it comes before the queries although ballHidesDisk
    // repeats it. For example, a ball of radius 1 at 8 divisions has its nearest face about 0.909
    // from the centre: a disk of 0.85 passes, since 0.85 + 0.05 is below that, and one of 0.87
    // does not.
    if (!settings->leaveOutHiddenDisks || !filled || ballRadius <= 0.0 ||
        !diskInsideDrawnBall(diskRadius, ballRadius, divisions))
        return false;
    // GL_ALWAYS is a value the test below refuses, so the disk is drawn if the query sets nothing.
    GLint depthFunction = GL_ALWAYS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    if (!glIsEnabled(GL_DEPTH_TEST) || glIsEnabled(GL_BLEND) ||
        (depthFunction != GL_LESS && depthFunction != GL_LEQUAL))
        return false;
    DiskFrame frame;
    glGetDoublev(GL_PROJECTION_MATRIX, frame.projection);
    // Read at the time of the call, so the model-view matrix must still be the cylinder's own,
    // with centreZ placing the disk along its axis.
    glGetDoublev(GL_MODELVIEW_MATRIX, frame.modelview);
    glGetIntegerv(GL_VIEWPORT, frame.viewport);
    return ballHidesDisk(frame, centreZ, diskRadius, ballRadius, divisions);
}

void drawCylinder(double height, double bottomRadius, double topRadius, EndBalls balls)
{
    DrawSettings* settings = DrawSettings::instance();
    if (settings->bounds != nullptr) {
        double mtx[16];
        modelViewMatrix(mtx);
        recordCylinderBounds(*settings->bounds, mtx, height, bottomRadius, topRadius);
        return;
    }
    const PrimitiveTarget target = beginPrimitive(settings);
    if (target == HIDDEN)
        return;
    if (target == WRITTEN_TO_SCENE) {
        writeRayTransform();
        // The whole cone goes out as one block; the end balls play no part in an export.
        fprintf(settings->rayFile, "cone { height=%f; bottom_radius=%f; top_radius=%f;\n",
                height, bottomRadius, topRadius);
        writeRayMaterial();
        fprintf(settings->rayFile, "})\n");
        return;
    }
    int divisions = divisionsFor(settings->quality);

    // The fields are in gluCylinder's order: bottom radius, top radius, height.
    drawSurface(settings, {CYLINDER_SIDE, bottomRadius, topRadius, height, divisions, false});

    // A radius of 0 is a pointed end, so it gets no disk.
    if (bottomRadius > 0.0 && !diskHidden(settings, bottomRadius, balls.bottom, 0.0, divisions))
        drawSurface(settings, {END_DISK, bottomRadius, 0.0, 0.0, divisions, true});  // faces -z

    // The hidden test runs before the translation below, so it is given height as the disk's z.
    // Translating first would count the height twice.
    if (topRadius > 0.0 && !diskHidden(settings, topRadius, balls.top, height, divisions)) {
        GLint savemode = currentMatrixMode();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        // gluDisk draws in the plane z = 0, so the top disk is moved up to the cylinder's end.
        glTranslated(0.0, 0.0, height);
        drawSurface(settings, {END_DISK, topRadius, 0.0, 0.0, divisions, false});  // faces +z
        glPopMatrix();
        glMatrixMode(savemode);
    }
}

void drawTriangle(double x1, double y1, double z1,
                  double x2, double y2, double z2,
                  double x3, double y3, double z3)
{
    DrawSettings* settings = DrawSettings::instance();
    if (settings->bounds != nullptr) {
        double mtx[16];
        modelViewMatrix(mtx);
        recordPointBounds(*settings->bounds, mtx, x1, y1, z1);
        recordPointBounds(*settings->bounds, mtx, x2, y2, z2);
        recordPointBounds(*settings->bounds, mtx, x3, y3, z3);
        return;
    }
    const PrimitiveTarget target = beginPrimitive(settings);
    if (target == HIDDEN)
        return;
    if (target == WRITTEN_TO_SCENE) {
        writeRayTransform();
        fprintf(settings->rayFile,
                "polymesh { points=((%f,%f,%f),(%f,%f,%f),(%f,%f,%f)); faces=((0,1,2));\n",
                x1, y1, z1, x2, y2, z2, x3, y3, z3);
        writeRayMaterial();
        fprintf(settings->rayFile, "})\n");
        return;
    }
    double ux = x2 - x1, uy = y2 - y1, uz = z2 - z1;
    double vx = x3 - x1, vy = y3 - y1, vz = z3 - z1;

    // Left unnormalised: the view's GL_NORMALIZE scales it.
    glBegin(GL_TRIANGLES);
    // The cross product of the edges from the first corner: it points to the side from which the
    // corners run counter-clockwise. Corners (0,0,0), (2,0,0), (0,2,0) give (0,0,4), whose length
    // is twice the area. Swapping two corners flips it; corners in a line give a zero normal.
    glNormal3d(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
    glVertex3d(x1, y1, z1);
    glVertex3d(x2, y2, z2);
    glVertex3d(x3, y3, z3);
    glEnd();
}
