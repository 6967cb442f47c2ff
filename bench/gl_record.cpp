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
#include <cstring>
#include <map>
#include <vector>

#include "app/modeler_windows.h"
#include "bench/floor_window.h"
#include "bench/robot_app.h"
#include "draw/draw_settings.h"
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

// Holds the recording of OpenGL calls off while a GLU call runs.
struct InsideGlu {
    explicit InsideGlu(bool glu = true) : glu(glu) { insideGlu += glu; }
    ~InsideGlu() { insideGlu -= glu; }
    bool glu;
};

}  // namespace

// Each of these takes the place of the library's definition for the whole
// process: it notes its call, with the arguments as doubles, and forwards it.
// The OpenGL calls a GLU function makes are not noted.
#define RECORDED(function, name, params, args, ...)          \
    void name params                                         \
    {                                                        \
        note(function, {__VA_ARGS__});                       \
        static auto real = next<void(*) params>(#name);      \
        InsideGlu glu(std::strncmp(#name, "glu", 3) == 0);   \
        real args;                                           \
    }

extern "C" {

RECORDED(CALL_BEGIN, glBegin, (GLenum m), (m), double(m))
RECORDED(CALL_END, glEnd, (), ())
RECORDED(CALL_CLEAR, glClear, (GLbitfield b), (b), double(b))
RECORDED(CALL_CLEAR_COLOR, glClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a),
         r, g, b, a)
RECORDED(CALL_COLOR_3F, glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b), r, g, b)
RECORDED(CALL_COLOR_3UB, glColor3ub, (GLubyte r, GLubyte g, GLubyte b), (r, g, b), double(r),
         double(g), double(b))
RECORDED(CALL_DISABLE, glDisable, (GLenum c), (c), double(c))
RECORDED(CALL_DRAW_BUFFER, glDrawBuffer, (GLenum b), (b), double(b))
RECORDED(CALL_ENABLE, glEnable, (GLenum c), (c), double(c))
RECORDED(CALL_LIGHT_FV, glLightfv, (GLenum l, GLenum p, const GLfloat* v), (l, p, v), double(l),
         double(p), v[0], v[1], v[2], v[3])
RECORDED(CALL_LOAD_IDENTITY, glLoadIdentity, (), ())
RECORDED(CALL_MATERIAL_F, glMaterialf, (GLenum f, GLenum p, GLfloat v), (f, p, v), double(f),
         double(p), v)
RECORDED(CALL_MATERIAL_FV, glMaterialfv, (GLenum f, GLenum p, const GLfloat* v), (f, p, v),
         double(f), double(p), v[0], v[1], v[2], v[3])
RECORDED(CALL_MATRIX_MODE, glMatrixMode, (GLenum m), (m), double(m))
RECORDED(CALL_MULT_MATRIX_F, glMultMatrixf, (const GLfloat* m), (m), m[0], m[1], m[2], m[3], m[4],
         m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15])
RECORDED(CALL_NORMAL_3D, glNormal3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z), x, y, z)
RECORDED(CALL_POLYGON_MODE, glPolygonMode, (GLenum f, GLenum m), (f, m), double(f), double(m))
RECORDED(CALL_POP_MATRIX, glPopMatrix, (), ())
RECORDED(CALL_PUSH_MATRIX, glPushMatrix, (), ())
RECORDED(CALL_ROTATE_D, glRotated, (GLdouble a, GLdouble x, GLdouble y, GLdouble z), (a, x, y, z),
         a, x, y, z)
RECORDED(CALL_SCALE_D, glScaled, (GLdouble x, GLdouble y, GLdouble z), (x, y, z), x, y, z)
RECORDED(CALL_SHADE_MODEL, glShadeModel, (GLenum m), (m), double(m))
RECORDED(CALL_TRANSLATE_D, glTranslated, (GLdouble x, GLdouble y, GLdouble z), (x, y, z), x, y, z)
RECORDED(CALL_TRANSLATE_F, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), x, y, z)
RECORDED(CALL_VERTEX_3D, glVertex3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z), x, y, z)
RECORDED(CALL_VIEWPORT, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h),
         double(x), double(y), double(w), double(h))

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
    static auto real = next<void (*)(GLUquadric*)>("gluDeleteQuadric");
    InsideGlu glu;
    real(q);
}
RECORDED(CALL_GLU_QUADRIC_DRAW_STYLE, gluQuadricDrawStyle, (GLUquadric * q, GLenum s), (q, s),
             quadric(q), double(s))
RECORDED(CALL_GLU_QUADRIC_ORIENTATION, gluQuadricOrientation, (GLUquadric * q, GLenum o),
             (q, o), quadric(q), double(o))
RECORDED(CALL_GLU_QUADRIC_TEXTURE, gluQuadricTexture, (GLUquadric * q, GLboolean t), (q, t),
             quadric(q), double(t))
RECORDED(CALL_GLU_PERSPECTIVE, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble n, GLdouble f),
             (fovy, aspect, n, f), fovy, aspect, n, f)
RECORDED(CALL_GLU_SPHERE, gluSphere, (GLUquadric * q, GLdouble r, GLint slices, GLint stacks),
             (q, r, slices, stacks), quadric(q), r, double(slices), double(stacks))
RECORDED(CALL_GLU_CYLINDER, gluCylinder,
             (GLUquadric * q, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks),
             (q, base, top, height, slices, stacks), quadric(q), base, top, height, double(slices),
             double(stacks))
RECORDED(CALL_GLU_DISK, gluDisk, (GLUquadric * q, GLdouble inner, GLdouble outer, GLint slices, GLint loops),
             (q, inner, outer, slices, loops), quadric(q), inner, outer, double(slices), double(loops))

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
    // The floor is the immediate path's calls; the display lists of the
    // cached path hold exactly these and would replay them out of sight.
    DrawSettings::instance()->cachedSurfaces = false;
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
