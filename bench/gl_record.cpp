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
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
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

void put(std::vector<double>& args, int, double value)
{
    args.push_back(value);
}

void put(std::vector<double>& args, int floats, const GLfloat* values)
{
    args.insert(args.end(), values, values + floats);
}

void put(std::vector<double>& args, int, GLUquadric* quadric)
{
    args.push_back(quadricNumbers.count(quadric) ? quadricNumbers[quadric] : -1);
}

// Notes one call with its arguments, unless it is GLU's own.
struct Note {
    GlFunction function;
    int floats;

    template <typename... Args>
    void operator()(Args... args) const
    {
        if (!recording || insideGlu > 0)
            return;
        GlCall call{function, {}};
        (put(call.args, floats, args), ...);
        calls.push_back(call);
    }
};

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
// process: it notes its call and forwards it.
#define RECORDING_DEFINITION(name, floats, params, args)  \
    void name params                                      \
    {                                                     \
        Note{CALL_##name, floats} args;                   \
        static auto real = next<void(*) params>(#name);   \
        InsideGlu glu(#name[2] == 'u');                   \
        real args;                                        \
    }

extern "C" {

RECORDED_GL_FUNCTIONS(RECORDING_DEFINITION)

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
    Note{CALL_gluNewQuadric, 0}(double(number));
    return q;
}

void gluDeleteQuadric(GLUquadric* q)
{
    Note{CALL_gluDeleteQuadric, 0}(q);
    // A later quadric may get the same address.
    quadricNumbers.erase(q);
    static auto real = next<void (*)(GLUquadric*)>("gluDeleteQuadric");
    InsideGlu glu;
    real(q);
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

// The frame's load and its image against the robot's, as a table row.
void printRow(const std::string& size, const char* quality, const GlRecording& frame,
              const std::vector<unsigned char>& robot, long differing)
{
    long spheres = 0, cylinders = 0, disks = 0, cells = 0, vertices = 0, lit = 0;
    for (const GlCall& call : frame) {
        const std::vector<double>& a = call.args;
        spheres += call.function == CALL_gluSphere;
        cylinders += call.function == CALL_gluCylinder;
        disks += call.function == CALL_gluDisk;
        vertices += call.function == CALL_glVertex3d;
        // The last two arguments of each surface are its slices and stacks (or loops).
        if (call.function == CALL_gluSphere || call.function == CALL_gluCylinder ||
            call.function == CALL_gluDisk)
            cells += long(a[a.size() - 2] * a[a.size() - 1]);
    }
    for (size_t p = 0; p + 2 < robot.size(); p += 3)
        lit += robot[p] || robot[p + 1] || robot[p + 2];
    std::printf("| %s | %s | %zu | %ld | %ld | %ld | %ld | %ld | %ld | %ld |\n", size.c_str(),
                quality, frame.size(), spheres, cylinders, disks, cells, vertices, lit, differing);
}

long differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    if (a.size() != b.size())
        return long(a.size() / 3);
    long differing = 0;
    for (size_t p = 0; p < a.size(); p += 3)
        differing += a[p] != b[p] || a[p + 1] != b[p + 1] || a[p + 2] != b[p + 2];
    return differing;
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
            long differing = differingPixels(robotImage, backBuffer(floor));
            status |= differing != 0;
            printRow(std::to_string(size[0]) + "x" + std::to_string(size[1]), quality.name,
                     floor->frame, robotImage, differing);
        }
    }
    return status;
}
