// The program on an X display without OpenGL: an X server of the test's
// own, started without its GLX extension, as some VNC servers and
// containers are.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/robot_modeler.h"
#include "robot/robot_view.h"

namespace {

// Starts Xvfb without GLX and points DISPLAY at it; the pid, or -1.
pid_t startServerWithoutGlx()
{
    int display[2];
    if (pipe(display) != 0)
        return -1;
    pid_t server = fork();
    if (server == 0) {
        close(display[0]);
        const std::string fd = std::to_string(display[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-extension", "GLX", "-screen", "0",
               "640x480x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(display[1]);
    std::string number;
    char c;
    while (read(display[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(display[0]);
    if (server < 0 || number.empty())
        return -1;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return server;
}

// Ends the event loop, should Run enter it.
void hideAllWindows(void*)
{
    while (Fl_Window* window = Fl::first_window())
        window->hide();
}

TEST(NoOpenGl, RunSaysWhatIsMissingAndEndsBeforeAnyWindowShows)
{
    pid_t server = startServerWithoutGlx();
    ASSERT_GT(server, 0) << "Xvfb did not start";

    initRobotModeler(createRobotView);
    ModelerApplication* app = ModelerApplication::Instance();
    Fl::add_timeout(5.0, hideAllWindows);
    testing::internal::CaptureStderr();
    const int result = app->Run();
    const std::string printed = testing::internal::GetCapturedStderr();
    Fl::remove_timeout(hideAllWindows);

    EXPECT_EQ(result, NO_OPENGL);
    EXPECT_NE(result, 0);
    EXPECT_EQ(printed,
              "Error: this display offers no double-buffered RGB OpenGL visual with a depth "
              "buffer (no GLX, or too limited a one), which the Model view needs\n");
    EXPECT_FALSE(app->windows->controlsWindow()->shown());
    EXPECT_FALSE(app->windows->modelWindow()->shown());
    EXPECT_EQ(Fl::first_window(), nullptr);

    delete app;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

}  // namespace
