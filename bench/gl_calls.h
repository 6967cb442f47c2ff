// A frame as the OpenGL and GLU calls that drew it, and their replay. The
// floor the robot's frame is measured against is one robot frame recorded
// by gl_record and replayed from here, with none of the modeler's code: the
// same calls with the same arguments, so the floor cannot drift from the
// robot. Queries (glGet*, pixel reads) are not part of a recording.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>
#include <vector>

// The functions a recording holds: name, how many floats its array
// parameter holds (0 for none), its parameters, and their names as passed
// on. gluNewQuadric and gluDeleteQuadric, which make and free the quadrics
// the others name, come after these.
#define RECORDED_GL_FUNCTIONS(X)                                                              \
    X(glBegin, 0, (GLenum m), (m))                                                            \
    X(glEnd, 0, (), ())                                                                       \
    X(glClear, 0, (GLbitfield b), (b))                                                        \
    X(glClearColor, 0, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))            \
    X(glColor3f, 0, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))                             \
    X(glColor3ub, 0, (GLubyte r, GLubyte g, GLubyte b), (r, g, b))                            \
    X(glDisable, 0, (GLenum c), (c))                                                          \
    X(glDrawBuffer, 0, (GLenum b), (b))                                                       \
    X(glEnable, 0, (GLenum c), (c))                                                           \
    X(glLightfv, 4, (GLenum l, GLenum p, const GLfloat* v), (l, p, v))                        \
    X(glLoadIdentity, 0, (), ())                                                              \
    X(glMaterialf, 0, (GLenum f, GLenum p, GLfloat v), (f, p, v))                             \
    X(glMaterialfv, 4, (GLenum f, GLenum p, const GLfloat* v), (f, p, v))                     \
    X(glMatrixMode, 0, (GLenum m), (m))                                                       \
    X(glMultMatrixf, 16, (const GLfloat* m), (m))                                             \
    X(glNormal3d, 0, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                         \
    X(glPolygonMode, 0, (GLenum f, GLenum m), (f, m))                                         \
    X(glPopMatrix, 0, (), ())                                                                 \
    X(glPushMatrix, 0, (), ())                                                                \
    X(glRotated, 0, (GLdouble a, GLdouble x, GLdouble y, GLdouble z), (a, x, y, z))           \
    X(glScaled, 0, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                           \
    X(glShadeModel, 0, (GLenum m), (m))                                                       \
    X(glTranslated, 0, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                       \
    X(glTranslatef, 0, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                          \
    X(glVertex3d, 0, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                         \
    X(glViewport, 0, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                  \
    X(gluQuadricDrawStyle, 0, (GLUquadric * q, GLenum s), (q, s))                             \
    X(gluQuadricOrientation, 0, (GLUquadric * q, GLenum o), (q, o))                           \
    X(gluQuadricTexture, 0, (GLUquadric * q, GLboolean t), (q, t))                            \
    X(gluPerspective, 0, (GLdouble fovy, GLdouble aspect, GLdouble n, GLdouble f),            \
      (fovy, aspect, n, f))                                                                   \
    X(gluSphere, 0, (GLUquadric * q, GLdouble r, GLint slices, GLint stacks),                 \
      (q, r, slices, stacks))                                                                 \
    X(gluCylinder, 0,                                                                         \
      (GLUquadric * q, GLdouble base, GLdouble top, GLdouble height, GLint slices,            \
       GLint stacks),                                                                         \
      (q, base, top, height, slices, stacks))                                                 \
    X(gluDisk, 0, (GLUquadric * q, GLdouble inner, GLdouble outer, GLint slices, GLint loops), \
      (q, inner, outer, slices, loops))

#define GL_FUNCTION_ENUMERATOR(name, floats, params, args) CALL_##name,
enum GlFunction {
    RECORDED_GL_FUNCTIONS(GL_FUNCTION_ENUMERATOR)
    CALL_gluNewQuadric,  // argument: the quadric's number in the frame
    CALL_gluDeleteQuadric,
    NUM_GL_FUNCTIONS
};
#undef GL_FUNCTION_ENUMERATOR

// Every argument as a double; a quadric is its number in the frame, an
// array (a light, a material, a matrix) its elements.
struct GlCall {
    GlFunction function;
    std::vector<double> args;
};

using GlRecording = std::vector<GlCall>;

// One call a line: the function's name, then its arguments.
bool writeRecording(const std::string& path, const GlRecording& calls);
bool readRecording(const std::string& path, GlRecording& calls);

// Issues the calls into the current context, with a fresh GLU quadric for
// each one the frame made.
void replay(const GlRecording& calls);
