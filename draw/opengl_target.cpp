#include "draw/opengl_target.h"

#include <GL/gl.h>

#include "draw/draw_settings.h"
#include "draw/hidden_disk.h"

// A surface either from its compiled display list or, on the reference
// path, from a fresh quadric of its own, deleted straight after use.
static void drawSurface(DrawSettings* settings, const QuadricSurface& surface)
{
    if (settings->cachedSurfaces)
        settings->surfaceLists.draw(surface);
    else
        issueSurface(surface);
}

static GLint currentMatrixMode()
{
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    return mode;
}

OpenGLTarget& openGLTarget()
{
    static OpenGLTarget target;
    return target;
}

void OpenGLTarget::sphere(double radius)
{
    DrawSettings* settings = DrawSettings::instance();
    settings->applyDrawMode();
    int divisions = divisionsFor(settings->quality);
    drawSurface(settings, {SPHERE_SURFACE, radius, 0.0, 0.0, divisions, false});
}

void OpenGLTarget::box(double x, double y, double z)
{
    DrawSettings::instance()->applyDrawMode();
    GLint savemode = currentMatrixMode();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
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
    if (!settings->leaveOutHiddenDisks || !filled || ballRadius <= 0.0 ||
        !diskInsideDrawnBall(diskRadius, ballRadius, divisions))
        return false;
    GLint depthFunction = GL_ALWAYS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    if (!glIsEnabled(GL_DEPTH_TEST) || glIsEnabled(GL_BLEND) ||
        (depthFunction != GL_LESS && depthFunction != GL_LEQUAL))
        return false;
    DiskFrame frame;
    glGetDoublev(GL_PROJECTION_MATRIX, frame.projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, frame.modelview);
    glGetIntegerv(GL_VIEWPORT, frame.viewport);
    return ballHidesDisk(frame, centreZ, diskRadius, ballRadius, divisions);
}

void OpenGLTarget::cylinder(double height, double bottomRadius, double topRadius, EndBalls balls)
{
    DrawSettings* settings = DrawSettings::instance();
    settings->applyDrawMode();
    int divisions = divisionsFor(settings->quality);

    drawSurface(settings, {CYLINDER_SIDE, bottomRadius, topRadius, height, divisions, false});

    // A radius of 0 is a pointed end, so it gets no disk.
    if (bottomRadius > 0.0 && !diskHidden(settings, bottomRadius, balls.bottom, 0.0, divisions))
        drawSurface(settings, {END_DISK, bottomRadius, 0.0, 0.0, divisions, true});  // faces -z

    if (topRadius > 0.0 && !diskHidden(settings, topRadius, balls.top, height, divisions)) {
        GLint savemode = currentMatrixMode();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslated(0.0, 0.0, height);
        drawSurface(settings, {END_DISK, topRadius, 0.0, 0.0, divisions, false});  // faces +z
        glPopMatrix();
        glMatrixMode(savemode);
    }
}

void OpenGLTarget::triangle(const double p1[3], const double p2[3], const double p3[3])
{
    DrawSettings::instance()->applyDrawMode();
    double ux = p2[0] - p1[0], uy = p2[1] - p1[1], uz = p2[2] - p1[2];
    double vx = p3[0] - p1[0], vy = p3[1] - p1[1], vz = p3[2] - p1[2];

    // Left unnormalised: the view's GL_NORMALIZE scales it.
    glBegin(GL_TRIANGLES);
    glNormal3d(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
    glVertex3d(p1[0], p1[1], p1[2]);
    glVertex3d(p2[0], p2[1], p2[2]);
    glVertex3d(p3[0], p3[1], p3[2]);
    glEnd();
}
