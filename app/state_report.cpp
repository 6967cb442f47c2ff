#include "app/state_report.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tooltip.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "viewing/camera_pose.h"
#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "viewing/modeler_view.h"

namespace {

volatile sig_atomic_t requested = 0;
std::string stateFile;
int answers = 0;
ModelerWindows* reportedWindows = nullptr;

void requestArrived(int)
{
    requested = 1;
}

std::string quoted(const char* text)
{
    std::string out = "\"";
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == '\n')
            out += "\\n";
        else if (*c == '"' || *c == '\\')
            out += std::string("\\") + *c;
        else
            out += *c;
    }
    return out + "\"";
}

// The labels of what `group` holds, in order, its groups' children too.
void addLabels(std::ostringstream& line, Fl_Group& group)
{
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (!child->visible())
            continue;
        if (child->label() && *child->label())
            line << ' ' << quoted(child->label());
        if (Fl_Group* inner = child->as_group())
            addLabels(line, *inner);
    }
}

std::string stateText()
{
    std::ostringstream out;
    out.precision(9);
    out << "answer " << answers << '\n' << "pid " << getpid() << '\n';
    ModelerApplication* application = ModelerApplication::Instance();
    const Pose pose = application->GetPose();
    out << "controls";
    for (double value : pose.controls)
        out << ' ' << value;
    const CameraPose& camera = pose.camera;
    out << "\ncamera " << camera.elevation << ' ' << camera.azimuth << ' ' << camera.dolly << ' ' << camera.twist
        << ' ' << camera.lookAt[0] << ' ' << camera.lookAt[1] << ' ' << camera.lookAt[2] << '\n';
    out << "animating " << (application->IsAnimating() ? 1 : 0) << '\n';
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        if (!window->visible() || window->parent())  // the view is a window inside one
            continue;
        if (window->tooltip_window()) {
            if (Fl_Widget* tipped = Fl_Tooltip::current())
                out << "tooltip " << quoted(tipped->tooltip()) << '\n';
        } else if (window->menu_window()) {
            out << "window \"(menu)\"\n";
        } else if (window->modal()) {
            std::ostringstream line;
            line << "modal " << quoted(window->label());
            addLabels(line, *window);
            out << line.str() << '\n';
        } else {
            out << "window " << quoted(window->label()) << '\n';
        }
    }
    return out.str();
}

// Whole or not at all: written beside the file, then renamed over it. One
// pwrite, no write: a test that stops the program at its first write()
// looks for the write of a save.
void writeState()
{
    const std::string temporary = stateFile + ".part", text = stateText();
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const bool written = pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size());
    if (close(fd) == 0 && written && std::rename(temporary.c_str(), stateFile.c_str()) == 0)
        ++answers;
}

// Called once a pass of the event loop while an answer is due. Each call
// draws what waits, then fetches every event the X server has sent (the
// round trip also sees the drawing done); the loop's next pass handles
// those events. The answer goes once a call fetches none. Should drawing
// keep the X server sending events, the answer would wait for ever: after
// MOST_ROUNDS calls it goes all the same, what came before it handled.
const int MOST_ROUNDS = 50;
int rounds = 0;

void answerWhenIdle(void*)
{
    Fl::flush();
    XSync(fl_display, False);
    if (XQLength(fl_display) > 0 && ++rounds < MOST_ROUNDS)
        return;
    rounds = 0;
    Fl::remove_idle(answerWhenIdle);
    writeState();
}

// Run before the event loop waits; the signal cuts a wait short, and the
// program's timer ends one 40 times a second anyway.
void takeRequest(void*)
{
    if (!requested)
        return;
    requested = 0;
    if (!Fl::has_idle(answerWhenIdle))
        Fl::add_idle(answerWhenIdle);
}

}  // namespace

void offerStateReports(ModelerWindows& windows)
{
    const char* file = std::getenv("MODELER_STATE_FILE");
    if (!file || !*file || reportedWindows)
        return;
    stateFile = file;
    reportedWindows = &windows;
    Fl::add_check(takeRequest);
    struct sigaction action = {};
    action.sa_handler = requestArrived;
    action.sa_flags = SA_RESTART;  // a wait for events ends all the same
    sigaction(SIGUSR1, &action, nullptr);
    writeState();  // answer 0: requests may come from now on
}
