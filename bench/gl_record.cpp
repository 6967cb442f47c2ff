// Records the floor: one robot frame of the real application, at rest (all
// controls 0, default camera), for every quality at 340 x 296 and
// 1280 x 1000, as the OpenGL and GLU calls the modeler makes, caught on
// their way to the libraries. The calls GLU makes itself are not recorded,
// since replaying a GLU call makes them again. Each recording is written
// beside this program (floor-QUALITY-WxH.gl, and -first.gl for the first
// frame of a fresh context), then replayed into a bare window and the two
// images compared pixel by pixel. Prints the load of each frame; exits
// non-zero when a recording cannot be written or an image differs.
//
//   gl_record
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <GL/gl.h>
#include <GL/glu.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "app/modeler_windows.h"
#include "bench/floor_window.h"
#include "bench/robot_app.h"
#include "robot/robot_view.h"

namespace {

bool recording = false;
int insideGlu = 0;  // GLU's own calls into OpenGL are not the modeler's
GlRecording calls;
std::map<const void*, int> quadricNumbers;

void note(GlFunction function, std::vector<double> args)
{
    if (recording && insideGlu == 0)
        calls.push_back({function, std::move(args)});
}

double quadric(const void* q)
{
    return quadricNumbers.count(q) ? quadricNumbers[q] : -1;
}

std::vector<double> withFloats(std::vector<double> args, const GLfloat* values, int count)
{
    for (int i = 0; i < count; ++i)
        args.push_back(values[i]);
    return args;
}

// The library's own definition, found past this program's.
template <typename Function>
Function next(const char* name)
{
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "gl_record: %s not found\n", name);
        std::exit(1);
    }
    return reinterpret_cast<Function>(symbol);
}

// Runs a GLU call with the recording of OpenGL calls held off.
struct InsideGlu {
    InsideGlu() { ++insideGlu; }
    ~InsideGlu() { --insideGlu; }
};

}  // namespace

// These take the place of the libraries' definitions for the whole process;
// each notes its call and forwards it.
#define FORWARD(name, type, ...)                      \
    static auto real = next<type>(#name);             \
    real(__VA_ARGS__)

extern "C" {

void glBegin(GLenum m) { note(CALL_BEGIN, {double(m)}); FORWARD(glBegin, void (*)(GLenum), m); }
void glEnd() { note(CALL_END, {}); FORWARD(glEnd, void (*)()); }
void glClear(GLbitfield b) { note(CALL_CLEAR, {double(b)}); FORWARD(glClear, void (*)(GLbitfield), b); }
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    note(CALL_CLEAR_COLOR, {r, g, b, a});
    FORWARD(glClearColor, void (*)(GLfloat, GLfloat, GLfloat, GLfloat), r, g, b, a);
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    note(CALL_COLOR_3F, {r, g, b});
    FORWARD(glColor3f, void (*)(GLfloat, GLfloat, GLfloat), r, g, b);
}
void glColor3ub(GLubyte r, GLubyte g, GLubyte b)
{
    note(CALL_COLOR_3UB, {double(r), double(g), double(b)});
    FORWARD(glColor3ub, void (*)(GLubyte, GLubyte, GLubyte), r, g, b);
}
void glDisable(GLenum c) { note(CALL_DISABLE, {double(c)}); FORWARD(glDisable, void (*)(GLenum), c); }
void glDrawBuffer(GLenum b) { note(CALL_DRAW_BUFFER, {double(b)}); FORWARD(glDrawBuffer, void (*)(GLenum), b); }
void glEnable(GLenum c) { note(CALL_ENABLE, {double(c)}); FORWARD(glEnable, void (*)(GLenum), c); }
void glLightfv(GLenum l, GLenum p, const GLfloat* v)
{
    note(CALL_LIGHT_FV, withFloats({double(l), double(p)}, v, 4));
    FORWARD(glLightfv, void (*)(GLenum, GLenum, const GLfloat*), l, p, v);
}
void glLoadIdentity() { note(CALL_LOAD_IDENTITY, {}); FORWARD(glLoadIdentity, void (*)()); }
void glMaterialf(GLenum f, GLenum p, GLfloat v)
{
    note(CALL_MATERIAL_F, {double(f), double(p), v});
    FORWARD(glMaterialf, void (*)(GLenum, GLenum, GLfloat), f, p, v);
}
void glMaterialfv(GLenum f, GLenum p, const GLfloat* v)
{
    note(CALL_MATERIAL_FV, withFloats({double(f), double(p)}, v, 4));
    FORWARD(glMaterialfv, void (*)(GLenum, GLenum, const GLfloat*), f, p, v);
}
void glMatrixMode(GLenum m) { note(CALL_MATRIX_MODE, {double(m)}); FORWARD(glMatrixMode, void (*)(GLenum), m); }
void glMultMatrixf(const GLfloat* m)
{
    note(CALL_MULT_MATRIX_F, withFloats({}, m, 16));
    FORWARD(glMultMatrixf, void (*)(const GLfloat*), m);
}
void glNormal3d(GLdouble x, GLdouble y, GLdouble z)
{
    note(CALL_NORMAL_3D, {x, y, z});
    FORWARD(glNormal3d, void (*)(GLdouble, GLdouble, GLdouble), x, y, z);
}
void glPolygonMode(GLenum f, GLenum m)
{
    note(CALL_POLYGON_MODE, {double(f), double(m)});
    FORWARD(glPolygonMode, void (*)(GLenum, GLenum), f, m);
}
void glPopMatrix() { note(CALL_POP_MATRIX, {}); FORWARD(glPopMatrix, void (*)()); }
void glPushMatrix() { note(CALL_PUSH_MATRIX, {}); FORWARD(glPushMatrix, void (*)()); }
void glRotated(GLdouble a, GLdouble x, GLdouble y, GLdouble z)
{
    note(CALL_ROTATE_D, {a, x, y, z});
    FORWARD(glRotated, void (*)(GLdouble, GLdouble, GLdouble, GLdouble), a, x, y, z);
}
void glScaled(GLdouble x, GLdouble y, GLdouble z)
{
    note(CALL_SCALE_D, {x, y, z});
    FORWARD(glScaled, void (*)(GLdouble, GLdouble, GLdouble), x, y, z);
}
void glShadeModel(GLenum m) { note(CALL_SHADE_MODEL, {double(m)}); FORWARD(glShadeModel, void (*)(GLenum), m); }
void glTranslated(GLdouble x, GLdouble y, GLdouble z)
{
    note(CALL_TRANSLATE_D, {x, y, z});
    FORWARD(glTranslated, void (*)(GLdouble, GLdouble, GLdouble), x, y, z);
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    note(CALL_TRANSLATE_F, {x, y, z});
    FORWARD(glTranslatef, void (*)(GLfloat, GLfloat, GLfloat), x, y, z);
}
void glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    note(CALL_VERTEX_3D, {x, y, z});
    FORWARD(glVertex3d, void (*)(GLdouble, GLdouble, GLdouble), x, y, z);
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    note(CALL_VIEWPORT, {double(x), double(y), double(w), double(h)});
    FORWARD(glViewport, void (*)(GLint, GLint, GLsizei, GLsizei), x, y, w, h);
}

GLUquadric* gluNewQuadric()
{
    static auto real = next<GLUquadric* (*)()>("gluNewQuadric");
    GLUquadric* q;
    {
        InsideGlu glu;
        q = real();
    }
    int number = int(quadricNumbers.size());
    quadricNumbers[q] = number;
    note(CALL_GLU_NEW_QUADRIC, {double(number)});
    return q;
}
void gluDeleteQuadric(GLUquadric* q)
{
    note(CALL_GLU_DELETE_QUADRIC, {quadric(q)});
    // A later quadric may get the same address.
    quadricNumbers.erase(q);
    InsideGlu glu;
    FORWARD(gluDeleteQuadric, void (*)(GLUquadric*), q);
}
void gluQuadricDrawStyle(GLUquadric* q, GLenum s)
{
    note(CALL_GLU_QUADRIC_DRAW_STYLE, {quadric(q), double(s)});
    InsideGlu glu;
    FORWARD(gluQuadricDrawStyle, void (*)(GLUquadric*, GLenum), q, s);
}
void gluQuadricOrientation(GLUquadric* q, GLenum o)
{
    note(CALL_GLU_QUADRIC_ORIENTATION, {quadric(q), double(o)});
    InsideGlu glu;
    FORWARD(gluQuadricOrientation, void (*)(GLUquadric*, GLenum), q, o);
}
void gluQuadricTexture(GLUquadric* q, GLboolean t)
{
    note(CALL_GLU_QUADRIC_TEXTURE, {quadric(q), double(t)});
    InsideGlu glu;
    FORWARD(gluQuadricTexture, void (*)(GLUquadric*, GLboolean), q, t);
}
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    note(CALL_GLU_PERSPECTIVE, {fovy, aspect, zNear, zFar});
    InsideGlu glu;
    FORWARD(gluPerspective, void (*)(GLdouble, GLdouble, GLdouble, GLdouble), fovy, aspect, zNear, zFar);
}
void gluSphere(GLUquadric* q, GLdouble radius, GLint slices, GLint stacks)
{
    note(CALL_GLU_SPHERE, {quadric(q), radius, double(slices), double(stacks)});
    InsideGlu glu;
    FORWARD(gluSphere, void (*)(GLUquadric*, GLdouble, GLint, GLint), q, radius, slices, stacks);
}
void gluCylinder(GLUquadric* q, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks)
{
    note(CALL_GLU_CYLINDER, {quadric(q), base, top, height, double(slices), double(stacks)});
    InsideGlu glu;
    FORWARD(gluCylinder, void (*)(GLUquadric*, GLdouble, GLdouble, GLdouble, GLint, GLint), q, base,
            top, height, slices, stacks);
}
void gluDisk(GLUquadric* q, GLdouble inner, GLdouble outer, GLint slices, GLint loops)
{
    note(CALL_GLU_DISK, {quadric(q), inner, outer, double(slices), double(loops)});
    InsideGlu glu;
    FORWARD(gluDisk, void (*)(GLUquadric*, GLdouble, GLdouble, GLint, GLint), q, inner, outer, slices,
            loops);
}

}  // extern "C"

namespace {

GlRecording recordFrame(ModelerView* view, bool firstFrame)
{
    view->make_current();
    view->valid(firstFrame ? 0 : 1);
    calls.clear();
    quadricNumbers.clear();
    recording = true;
    view->draw();
    recording = false;
    view->valid(1);
    return calls;
}

std::vector<unsigned char> backBuffer(Fl_Gl_Window* window)
{
    std::vector<unsigned char> pixels(size_t(window->w()) * window->h() * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, window->w(), window->h(), GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

long differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    long differing = 0;
    for (size_t p = 0; p + 2 < a.size() && p + 2 < b.size(); p += 3)
        differing += a[p] != b[p] || a[p + 1] != b[p + 1] || a[p + 2] != b[p + 2];
    return differing;
}

long litPixels(const std::vector<unsigned char>& image)
{
    long lit = 0;
    for (size_t p = 0; p + 2 < image.size(); p += 3)
        lit += image[p] || image[p + 1] || image[p + 2];
    return lit;
}

struct Load {
    long calls = 0, spheres = 0, cylinders = 0, disks = 0, cells = 0, vertices = 0;
};

Load loadOf(const GlRecording& frame)
{
    Load load;
    load.calls = long(frame.size());
    for (const GlCall& call : frame) {
        const std::vector<double>& a = call.args;
        if (call.function == CALL_GLU_SPHERE) {
            ++load.spheres;
            load.cells += long(a[2] * a[3]);
        } else if (call.function == CALL_GLU_CYLINDER) {
            ++load.cylinders;
            load.cells += long(a[4] * a[5]);
        } else if (call.function == CALL_GLU_DISK) {
            ++load.disks;
            load.cells += long(a[3] * a[4]);
        } else if (call.function == CALL_VERTEX_3D) {
            ++load.vertices;
        }
    }
    return load;
}

}  // namespace

int main()
{
    keepFreedMemoryInHeap();
    ModelerWindows* windows = initRobotApplication(createRobotView);
    showRobotWindows(windows);
    ModelerView* robot = windows->view;
    Fl_Window floorTop(robot->w(), robot->h(), "floor");
    FloorWindow* floor = new FloorWindow(0, 0, robot->w(), robot->h());
    floorTop.resizable(floor);
    floorTop.end();
    floorTop.show();
    floor->show();
    settle(0.3);

    std::printf("| size | quality | calls | gluSphere | gluCylinder | gluDisk | slices x stacks | "
                "glVertex3d | pixels lit | pixels differing |\n"
                "|---|---|---|---|---|---|---|---|---|---|\n");
    int status = 0;
    const int SIZES[][2] = {{340, 296}, {1280, 1000}};
    for (const auto& size : SIZES) {
        windows->modelWindow->resize(0, 0, size[0], size[1]);
        floorTop.resize(0, 0, size[0], size[1]);
        settle(0.2);
        for (const QualityName& quality : QUALITIES) {
            DrawSettings::instance()->setQuality(quality.quality);
            floor->firstFrame = recordFrame(robot, true);
            floor->frame = recordFrame(robot, false);
            if (!writeRecording(floorFile(quality.name, size[0], size[1], true), floor->firstFrame) ||
                !writeRecording(floorFile(quality.name, size[0], size[1], false), floor->frame)) {
                std::fprintf(stderr, "gl_record: cannot write the %s recordings\n", quality.name);
                return 1;
            }
            // The steady frame of each, drawn as the toolkit draws it.
            robot->make_current();
            robot->draw();
            std::vector<unsigned char> robotImage = backBuffer(robot);
            floor->make_current();
            floor->valid(0);  // the enables of a first frame, then a steady one
            floor->draw();
            floor->valid(1);
            floor->draw();
            std::vector<unsigned char> floorImage = backBuffer(floor);
            long differing = differingPixels(robotImage, floorImage);
            status |= differing != 0;
            Load load = loadOf(floor->frame);
            std::printf("| %dx%d | %s | %ld | %ld | %ld | %ld | %ld | %ld | %ld | %ld |\n", size[0],
                        size[1], quality.name, load.calls, load.spheres, load.cylinders, load.disks,
                        load.cells, load.vertices, litPixels(robotImage), differing);
        }
    }
    return status;
}
