// Keys > Render Film's run and its window "Rendering Film": the keys are
// saved to a temporary animation file and rendered by this program run
// again without a window (timeline/film_job.h), whose progress lines move the
// bar. The windows keep drawing and answering meanwhile: the lines are
// read as the toolkit's loop finds them. Cancel stops the run, which
// leaves no file; when it ends the window closes and standard error says
// what was written.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "timeline/keys.h"

class Fl_Box;
class Fl_Button;
class Fl_Progress;
class Fl_Widget;
class Fl_Window;
class Reporter;

class FilmRender {
public:
    explicit FilmRender(Reporter& reporter);
    ~FilmRender();
    FilmRender(const FilmRender&) = delete;
    FilmRender& operator=(const FilmRender&) = delete;

    // Starts the film of `timeline` into `output` (a video by its suffix,
    // or numbered .png or .bmp frames); false with the reason when it
    // cannot start.
    bool start(const Timeline& timeline, const std::string& output, std::string& why);

    // Stops the run under way: no file is left.
    void cancel();

    bool running() const { return child > 0; }
    // The progress window, once a film has been started.
    Fl_Window* window() const { return progressWindow; }

private:
    static void linesCallback(int fd, void* data);
    static void cancelCallback(Fl_Widget* widget, void* data);
    void readLines();
    void showLine(const std::string& line);
    // The run has ended: its status said and the window closed.
    void ended();
    // The ended run waited for and its keys' file removed; its status.
    int reap();
    void makeWindow();

    Reporter& reporter;
    pid_t child = -1;
    int lines = -1;  // the run's standard error
    std::string partLine;
    std::string failureLine;  // the run's last "modeler: " line
    std::string output;
    std::string animation;  // the temporary file of the keys
    int frames = 0;
    int done = 0;
    bool cancelled = false;
    std::chrono::steady_clock::time_point started;
    Fl_Window* progressWindow = nullptr;
    Fl_Progress* bar = nullptr;
    Fl_Box* timeLeft = nullptr;
    Fl_Button* cancelButton = nullptr;
    std::string barText;
    std::string timeText;
};
