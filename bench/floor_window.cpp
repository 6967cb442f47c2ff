#include "bench/floor_window.h"

#include <initializer_list>
#include <vector>

#include "viewing/modeler_view.h"

void compileFloor(FloorWindow& floor, ModelerView& robot)
{
    floor.make_current();
    // One frame drawn first makes the quadric surfaces' own lists in this
    // context, at this quality: a list cannot be made while another is
    // being compiled.
    robot.draw();
    robot.context_valid(1);
    char wasValid = robot.valid();
    for (GLuint* list : {&floor.firstFrame, &floor.frame}) {
        if (*list == 0)
            *list = glGenLists(1);
        // The first frame's list holds the view's one-time set-up too.
        robot.valid(list == &floor.frame);
        glNewList(*list, GL_COMPILE);
        robot.draw();
        glEndList();
    }
    robot.valid(wasValid);
}

namespace {

std::vector<unsigned char> backBuffer(Fl_Gl_Window& window)
{
    std::vector<unsigned char> pixels(size_t(window.w()) * size_t(window.h()) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, window.w(), window.h(), GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

}  // namespace

FloorCheck checkFloor(FloorWindow& floor, ModelerView& robot)
{
    robot.make_current();
    robot.draw();
    std::vector<unsigned char> robotImage = backBuffer(robot);
    floor.make_current();
    floor.draw();
    std::vector<unsigned char> floorImage = backBuffer(floor);
    FloorCheck check = {0, robotImage.size() == floorImage.size() ? 0 : long(robotImage.size() / 3)};
    for (size_t p = 0; p + 2 < robotImage.size() && p + 2 < floorImage.size(); p += 3) {
        check.lit += robotImage[p] || robotImage[p + 1] || robotImage[p + 2];
        check.differing += robotImage[p] != floorImage[p] || robotImage[p + 1] != floorImage[p + 1] ||
                           robotImage[p + 2] != floorImage[p + 2];
    }
    return check;
}
