// Checks that the floor loop carries the robot's primitive load: one frame
// of each at every quality with the GLU and immediate-mode entry points
// counted on their way to the real libraries, and the two images compared
// pixel by pixel (same geometry in the same places means the same fill).
// Exits non-zero when any count or the image differs.
//
//   primitive_census
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <GL/gl.h>
#include <GL/glu.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/modeler_windows.h"
#include "bench/floor_window.h"
#include "bench/qualities.h"
#include "bench/robot_app.h"
#include "bench/table.h"
#include "draw/draw_settings.h"
#include "robot/robot_view.h"

namespace {

struct Census {
    long spheres = 0;
    long cylinders = 0;
    long disks = 0;
    long quadrics = 0;
    long cells = 0;  // slices x stacks (or rings) summed over all surfaces
    long batches = 0;
    long triangleBatches = 0;
    long vertices = 0;
    long normals = 0;
    long materials = 0;

    bool operator==(const Census& o) const
    {
        return spheres == o.spheres && cylinders == o.cylinders && disks == o.disks &&
               quadrics == o.quadrics && cells == o.cells && batches == o.batches &&
               triangleBatches == o.triangleBatches && vertices == o.vertices &&
               normals == o.normals && materials == o.materials;
    }
};

Census counted;

// The library's own definition, found past this program's.
template <typename Function>
Function next(const char* name)
{
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "primitive_census: %s not found\n", name);
        std::exit(1);
    }
    return reinterpret_cast<Function>(symbol);
}

}  // namespace

// These definitions take the place of the libraries' for the modeler, the
// floor loop and GLU's own calls into OpenGL; each counts and forwards.
extern "C" {

GLUquadric* gluNewQuadric()
{
    static auto real = next<GLUquadric* (*)()>("gluNewQuadric");
    ++counted.quadrics;
    return real();
}

void gluSphere(GLUquadric* quad, GLdouble radius, GLint slices, GLint stacks)
{
    static auto real = next<void (*)(GLUquadric*, GLdouble, GLint, GLint)>("gluSphere");
    ++counted.spheres;
    counted.cells += long(slices) * stacks;
    real(quad, radius, slices, stacks);
}

void gluCylinder(GLUquadric* quad, GLdouble base, GLdouble top, GLdouble height, GLint slices,
                 GLint stacks)
{
    static auto real =
        next<void (*)(GLUquadric*, GLdouble, GLdouble, GLdouble, GLint, GLint)>("gluCylinder");
    ++counted.cylinders;
    counted.cells += long(slices) * stacks;
    real(quad, base, top, height, slices, stacks);
}

void gluDisk(GLUquadric* quad, GLdouble inner, GLdouble outer, GLint slices, GLint loops)
{
    static auto real = next<void (*)(GLUquadric*, GLdouble, GLdouble, GLint, GLint)>("gluDisk");
    ++counted.disks;
    counted.cells += long(slices) * loops;
    real(quad, inner, outer, slices, loops);
}

void glBegin(GLenum mode)
{
    static auto real = next<void (*)(GLenum)>("glBegin");
    ++counted.batches;
    if (mode == GL_TRIANGLES)
        ++counted.triangleBatches;
    real(mode);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    static auto real = next<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    ++counted.vertices;
    real(x, y, z);
}

void glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    static auto real = next<void (*)(GLdouble, GLdouble, GLdouble)>("glVertex3d");
    ++counted.vertices;
    real(x, y, z);
}

void glVertex3dv(const GLdouble* v)
{
    static auto real = next<void (*)(const GLdouble*)>("glVertex3dv");
    ++counted.vertices;
    real(v);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    static auto real = next<void (*)(GLfloat, GLfloat, GLfloat)>("glNormal3f");
    ++counted.normals;
    real(x, y, z);
}

void glNormal3d(GLdouble x, GLdouble y, GLdouble z)
{
    static auto real = next<void (*)(GLdouble, GLdouble, GLdouble)>("glNormal3d");
    ++counted.normals;
    real(x, y, z);
}

void glMaterialfv(GLenum face, GLenum name, const GLfloat* params)
{
    static auto real = next<void (*)(GLenum, GLenum, const GLfloat*)>("glMaterialfv");
    ++counted.materials;
    real(face, name, params);
}

void glMaterialf(GLenum face, GLenum name, GLfloat param)
{
    static auto real = next<void (*)(GLenum, GLenum, GLfloat)>("glMaterialf");
    ++counted.materials;
    real(face, name, param);
}

}  // extern "C"

namespace {

// One frame into the back buffer, counted, then read back.
Census drawCounted(Fl_Gl_Window* window, const std::function<void()>& draw,
                   std::vector<unsigned char>& pixels)
{
    window->make_current();
    counted = Census();
    draw();
    Census result = counted;
    pixels.assign(size_t(window->w()) * window->h() * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, window->w(), window->h(), GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return result;
}

// The modeler's camera matrix is single precision, gluLookAt's double, so a
// few edge pixels may fall the other way.
const double EDGE_ROUNDING_SHARE = 0.01;  // of the lit pixels

// Pixels where some channel differs by more than rounding.
long differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    const int TOLERANCE = 8;
    long differing = 0;
    for (size_t p = 0; p + 2 < a.size() && p + 2 < b.size(); p += 3)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a[p + c]) - int(b[p + c])) > TOLERANCE) {
                ++differing;
                break;
            }
    return differing;
}

long coveredPixels(const std::vector<unsigned char>& image)
{
    long covered = 0;
    for (size_t p = 0; p + 2 < image.size(); p += 3)
        if (image[p] || image[p + 1] || image[p + 2])
            ++covered;
    return covered;
}

std::string countText(long robot, long floor)
{
    return robot == floor ? std::to_string(robot)
                          : std::to_string(robot) + " / floor " + std::to_string(floor);
}

}  // namespace

int main()
{
    keepFreedMemoryInHeap();
    // The calls counted are the immediate path's; the display lists of the
    // cached path hold exactly these and replay them without calling GLU.
    DrawSettings::instance()->cachedSurfaces = false;
    ModelerWindows* windows = initRobotApplication(createRobotView);
    showRobotWindows(windows);
    ModelerView* robot = windows->view;
    Fl_Window floorTop(robot->w(), robot->h(), "floor");
    FloorWindow* floor = new FloorWindow(0, 0, robot->w(), robot->h());
    floorTop.end();
    floorTop.show();
    floor->show();
    settle(0.3);

    std::vector<std::vector<std::string>> cells = {
        {"quality", "gluSphere", "gluCylinder", "gluDisk", "quadrics", "slices x stacks",
         "glBegin", "of them GL_TRIANGLES", "vertices", "normals", "material calls",
         "pixels lit", "pixels differing", "loads match"}};
    bool allMatch = true;
    for (const QualityCase& quality : QUALITY_CASES) {
        DrawSettings::instance()->setQuality(quality.quality);
        floor->divisions = quality.divisions;
        std::vector<unsigned char> robotImage, floorImage;
        auto drawRobot = [robot] { robot->draw(); };
        auto drawFloor = [floor] { floor->draw(); };
        drawCounted(robot, drawRobot, robotImage);  // the first draw sets up state
        drawCounted(floor, drawFloor, floorImage);
        Census r = drawCounted(robot, drawRobot, robotImage);
        Census f = drawCounted(floor, drawFloor, floorImage);
        long differing = differingPixels(robotImage, floorImage);
        bool match = r == f && differing <= EDGE_ROUNDING_SHARE * coveredPixels(robotImage);
        allMatch = allMatch && match;
        cells.push_back({quality.name, countText(r.spheres, f.spheres),
                         countText(r.cylinders, f.cylinders), countText(r.disks, f.disks),
                         countText(r.quadrics, f.quadrics), countText(r.cells, f.cells),
                         countText(r.batches, f.batches),
                         countText(r.triangleBatches, f.triangleBatches),
                         countText(r.vertices, f.vertices), countText(r.normals, f.normals),
                         countText(r.materials, f.materials),
                         countText(coveredPixels(robotImage), coveredPixels(floorImage)),
                         std::to_string(differing), match ? "yes" : "NO"});
    }
    printGrid(stdout, "Primitive load per frame, robot against floor (340x296, rest pose)", cells);
    return allMatch ? 0 : 1;
}
