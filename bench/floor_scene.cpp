/*
 * Draws one frame of a jointed figure from GLU quadrics and immediate-mode triangles.
 * drawFloorFrame sets up projection, camera and lights, then torso draws the trunk and hangs the
 * head and both arms from it, each arm ending in a claw. The parts work together through the
 * current OpenGL matrix: each draws from where the matrix stands, and head, arm and claw leave it
 * changed, so their callers wrap them in a push and pop.
 */
#include "bench/floor_scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>

namespace {

// The default orbit camera: elevation 0.2, azimuth pi, dolly -20 about the
// origin, computed in single precision as the camera does.
void lookFromDefaultCamera()
{
    const float elevation = 0.2f, azimuth = 3.14159265f, dolly = -20.0f;
    // The negative dolly gives y = 0.199 * 20 = 3.97 and z = -19.6; cos(pi) = -1 then makes eyeZ =
    // 19.6, with eyeX almost 0.
    float y = -std::sin(elevation) * dolly;
    float z = std::cos(elevation) * dolly;
    float eyeX = std::sin(azimuth) * z;
    float eyeZ = std::cos(azimuth) * z;
    gluLookAt(eyeX, y, eyeZ, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
}

// Every control at 0; the rotations are still issued, as a posed robot's are.
const double REST = 0.0;

GLUquadric* newFilledQuadric()
{
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluQuadricTexture(quadric, GL_TRUE);
    return quadric;
}

void sphere(double radius, int divisions)
{
    GLUquadric* quadric = newFilledQuadric();
    gluSphere(quadric, radius, divisions, divisions);
    gluDeleteQuadric(quadric);
}

// gluCylinder leaves its ends open, so a disk closes each end whose radius is above 0. The bottom
// disk is oriented inside to turn its normal to -z, away from the body. The matrix is unchanged on
// return, so callers can go on from the same origin.
void cylinder(double height, double bottom, double top, int divisions)
{
    GLUquadric* quadric = newFilledQuadric();
    gluCylinder(quadric, bottom, top, height, divisions, divisions);
    gluDeleteQuadric(quadric);
    if (bottom > 0.0) {
        quadric = newFilledQuadric();
        gluQuadricOrientation(quadric, GLU_INSIDE);
        gluDisk(quadric, 0.0, bottom, divisions, divisions);
        gluDeleteQuadric(quadric);
    }
    if (top > 0.0) {
        glPushMatrix();
        glTranslated(0.0, 0.0, height);
        quadric = newFilledQuadric();
        gluQuadricOrientation(quadric, GLU_OUTSIDE);
        gluDisk(quadric, 0.0, top, divisions, divisions);
        gluDeleteQuadric(quadric);
        glPopMatrix();
    }
}

// The normal is the cross product of two edges, left unscaled: the first trunk triangle gives (0,
// 0, 4). Lighting relies on GL_NORMALIZE to bring it to unit length.
void triangle(const double a[3], const double b[3], const double c[3])
{
    double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    glBegin(GL_TRIANGLES);
    glNormal3d(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
    glVertex3dv(a);
    glVertex3dv(b);
    glVertex3dv(c);
    glEnd();
}

void claw(int divisions)
{
    sphere(0.25, divisions);
    glRotated(REST, 0.0, 0.0, 1.0);
    const double open = REST;
    for (int finger = 0; finger < 8; ++finger) {
        // Made outside the push, so the turns add up: eight steps of 45 degrees spread the fingers
        // around the full circle.
        glRotated(45.0, 0.0, 0.0, 1.0);
        glPushMatrix();
        glTranslated(0.0, 0.2, 0.0);
        glRotated(open, -1.0, 0.0, 0.0);
        cylinder(0.4, 0.05, 0.05, divisions);
        glTranslated(0.0, 0.0, 0.4);
        sphere(0.07, divisions);
        // With open at 0 this joint bends by 90 * 30 / 90 = 30 degrees; at 90 it would be
        // straight.
        glRotated((90.0 - open) * 30.0 / 90.0, 1.0, 0.0, 0.0);
        cylinder(0.3, 0.05, 0.0, divisions);
        glPopMatrix();
    }
}

// The limb extends along +z, so sideTurn aims it: 90 sends it along +x, -90 along -x.
void arm(double sideTurn, int divisions)
{
    glRotated(sideTurn, 0.0, 1.0, 0.0);
    glRotated(REST, 0.0, 1.0, 0.0);
    glRotated(REST, 1.0, 0.0, 0.0);
    glRotated(REST, 0.0, 0.0, -1.0);
    sphere(0.25, divisions);
    cylinder(1.5, 0.2, 0.2, divisions);
    glTranslated(0.0, 0.0, 1.5);
    glPushMatrix();
    glRotated(REST, 1.0, 0.0, 0.0);
    sphere(0.25, divisions);
    cylinder(1.2, 0.2, 0.19, divisions);
    glTranslated(0.0, 0.0, 1.2);
    claw(divisions);
    glPopMatrix();
}

void head(int divisions)
{
    glRotated(REST, 1.0, 0.0, 0.0);
    glRotated(REST, 0.0, 0.0, 1.0);
    glRotated(REST, 0.0, 1.0, 0.0);
    glTranslated(0.0, 0.5, 0.0);
    sphere(0.5, divisions);
    glPushMatrix();
    glTranslated(0.2, 0.1, 0.4);
    sphere(0.1, divisions);
    glPopMatrix();
    glPushMatrix();
    glTranslated(-0.2, 0.1, 0.4);
    sphere(0.1, divisions);
    glPopMatrix();
    // Turns +z to +y, so the two cylinders below stack upwards.
    glRotated(-90.0, 1.0, 0.0, 0.0);
    glTranslated(0.0, 0.0, 0.4);
    cylinder(0.05, 0.5, 0.5, divisions);
    glTranslated(0.0, 0.0, 0.05);
    cylinder(0.5, 0.25, 0.25, divisions);
}

// A wedge 0.5 deep: two faces at z = 0.25 and -0.25, two triangles for each slanted side and two
// for the top. It narrows to an edge at y = 0, so there is no bottom face.
const double TRUNK[8][3][3] = {
    {{0, 0, 0.25}, {1, 2, 0.25}, {-1, 2, 0.25}},
    {{0, 0, -0.25}, {1, 2, -0.25}, {-1, 2, -0.25}},
    {{0, 0, 0.25}, {0, 0, -0.25}, {1, 2, 0.25}},
    {{0, 0, 0.25}, {0, 0, -0.25}, {-1, 2, 0.25}},
    {{-1, 2, 0.25}, {0, 0, -0.25}, {-1, 2, -0.25}},
    {{1, 2, 0.25}, {0, 0, -0.25}, {1, 2, -0.25}},
    {{1, 2, 0.25}, {1, 2, -0.25}, {-1, 2, -0.25}},
    {{-1, 2, -0.25}, {-1, 2, 0.25}, {1, 2, 0.25}},
};

void torso(int divisions)
{
    const float ambient[4] = {0.4f, 0.0f, 0.0f, 1.0f};
    const float diffuse[4] = {0.9f, 0.8f, 0.0f, 1.0f};
    const float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 64.0f);

    glRotated(REST, 0.0, 1.0, 0.0);
    glRotated(REST, 1.0, 0.0, 0.0);
    glRotated(REST, 0.0, 0.0, 1.0);
    for (const auto& t : TRUNK)
        triangle(t[0], t[1], t[2]);

    glPushMatrix();
    glTranslated(0.0, 1.7, 0.25);
    // Flattens the two cones below to a tenth of their depth. They meet tip to tip here, one
    // widening along +x and, after the half turn, one along -x.
    glScaled(1.0, 1.0, 0.1);
    glRotated(90.0, 0.0, 1.0, 0.0);
    cylinder(0.25, 0.0, 0.125, divisions);
    glRotated(180.0, 0.0, 1.0, 0.0);
    cylinder(0.25, 0.0, 0.125, divisions);
    glPopMatrix();

    glPushMatrix();
    glTranslated(0.0, 2.0, 0.0);
    head(divisions);
    glPopMatrix();
    glPushMatrix();
    glTranslated(-1.1, 1.7, 0.0);
    arm(-90.0, divisions);
    glPopMatrix();
    glPushMatrix();
    glTranslated(1.1, 1.7, 0.0);
    arm(90.0, divisions);
    glPopMatrix();
}

// The fourth component of 0 makes a light directional: the other three give a direction, not a
// place.
const float LIGHT0_POSITION[4] = {4.0f, 2.0f, -4.0f, 0.0f};
const float LIGHT1_POSITION[4] = {-2.0f, 1.0f, 5.0f, 0.0f};
const float WHITE_LIGHT[4] = {1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

int divisionsNamed(const char* quality)
{
    const struct {
        const char* name;
        int divisions;
    } named[] = {{"High", HIGH_DIVISIONS}, {"Medium", MEDIUM_DIVISIONS}, {"Low", LOW_DIVISIONS},
                 {"Poor", POOR_DIVISIONS}};
    for (const auto& n : named)
        if (std::strcmp(n.name, quality) == 0)
            return n.divisions;
    return 0;
}

void drawFloorFrame(int width, int height, int divisions, bool firstFrame)
{
    if (firstFrame) {
        glShadeModel(GL_SMOOTH);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHT1);
        glEnable(GL_NORMALIZE);
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30.0, float(width) / float(height), 1.0, 100.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The camera goes on the projection matrix, so the modelview is still the identity when the
    // light positions are set. That fixes the lights to the scene rather than to the eye.
    lookFromDefaultCamera();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT0_POSITION);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, WHITE_LIGHT);
    glLightfv(GL_LIGHT1, GL_POSITION, LIGHT1_POSITION);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, WHITE_LIGHT);

    glPushMatrix();
    glTranslated(0.0, 2.0, 0.0);
    glPushMatrix();
    torso(divisions);
    glPopMatrix();
    glPopMatrix();
}
