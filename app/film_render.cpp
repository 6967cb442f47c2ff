/*
 * Renders a film by running this same program again as a child process, on a temporary file
 * holding the keys. The child's standard error comes back through a pipe that the toolkit's event
 * loop watches; its lines move the progress window's bar and leave the failure message. The end of
 * that pipe, not the Cancel button, finishes a run: the child is then waited for, the temporary
 * file removed and the outcome told. One run at a time owns the process, the pipe and the
 * temporary file.
 */
#include "app/film_render.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Window.H>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "timeline/film_job.h"
#include "app/program_icon.h"
#include "export/reporter.h"
#include "text/file_formats.h"
#include "timeline/animation_file.h"

extern char** environ;

namespace {

const char* const TITLE = "Rendering Film";
// Linux's link to the running executable, so the child is this same program wherever it was
// started from.
const char* const PROGRAM = "/proc/self/exe";
const char* const REPORT_START = "modeler: ";
const char* const HINT = " (try 'modeler --help')";
const int WIDTH = 360;
const int HEIGHT = 105;
const int MARGIN = 10;
const int ROW = 25;
const int BUTTON_WIDTH = 80;

// A new empty file for the keys in the temporary folder; its name, or
// empty with errno set.
std::string keysTemporary()
{
    const char* folder = std::getenv("TMPDIR");
    const char* suffix = fileFormat(FileKind::ANIMATION).suffix;
    std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                       "/modeler-film-XXXXXX" + suffix;
    // mkstemps writes the chosen letters over the six X's in place, and needs the suffix length to
    // find them in front of it.
    const int fd = mkstemps(&name[0], int(std::strlen(suffix)));
    if (fd < 0)
        return std::string();
    close(fd);
    return name;
}

// Starts `arguments` with its standard error into a new pipe, whose
// reading end goes to `lines`; the process id, or -1 with errno.
pid_t startRun(const std::vector<std::string>& arguments, int& lines)
{
    int ends[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy made on its standard error
    // does not inherit the flag and stays open.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    // posix_spawn returns its error instead of setting errno, so it is put there below, after the
    // close that could overwrite it.
    const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the writing end is open, the reader never sees the end of the pipe, and
    // the run would never count as ended.
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        errno = error;
        return -1;
    }
    lines = ends[0];
    return child;
}

// The picture and video formats the command line's --render takes.
bool namesFilm(const std::string& output)
{
    const FileFormat* format = formatOfName(output);
    if (format == nullptr)
        return false;
    switch (format->kind) {
    case FileKind::PNG:
    case FileKind::BMP:
    case FileKind::MP4:
    case FileKind::WEBM:
    case FileKind::GIF:
    case FileKind::APNG:
        return true;
    default:
        return false;
    }
}

}  // namespace

FilmRender::FilmRender(Reporter& reporter) : reporter(reporter) {}

FilmRender::~FilmRender()
{
    // The program ends: the run goes with it, and leaves nothing.
    cancel();
    // cancel() only sends a signal; this waits for the child to exit and takes off the watch that
    // points at this object.
    if (running())
        reap();
    delete progressWindow;
}

bool FilmRender::start(const Timeline& timeline, const std::string& name, std::string& why)
{
    // Checked before anything is assigned: the members below still belong to the current run,
    // which needs them to clean up.
    if (running()) {
        why = "a film is being rendered already";
        return false;
    }
    if (!namesFilm(name)) {
        why = "a film is a .mp4, .webm, .gif or .apng video, or .png or .bmp frames with a "
              "number such as %04d in the name";
        return false;
    }
    animation = keysTemporary();
    if (animation.empty() || writeAnimationFile(animation.c_str(), timeline) != SAVED) {
        // The reason is read before unlink can change errno.
        why = std::string("the keys could not be saved for the film: ") + std::strerror(errno);
        if (!animation.empty())
            unlink(animation.c_str());
        return false;
    }
    const DrawSettings& settings = *DrawSettings::instance();
    child = startRun(filmRunArguments(PROGRAM, animation, name, settings.drawMode, settings.quality),
                     lines);
    if (child < 0) {
        why = std::string("the film's run could not start: ") + std::strerror(errno);
        unlink(animation.c_str());
        return false;
    }
    output = name;
    // A first guess, replaced by the count in the child's own frame lines.
    frames = timeline.length;
    done = 0;
    cancelled = false;
    partLine.clear();
    failureLine.clear();
    started = std::chrono::steady_clock::now();
    Fl::add_fd(lines, FL_READ, linesCallback, this);
    makeWindow();
    // The window is kept from film to film, so its bar and labels are set afresh before it shows.
    showLine("");
    progressWindow->show();
    return true;
}

void FilmRender::makeWindow()
{
    if (progressWindow != nullptr)
        return;
    progressWindow = new Fl_Window(WIDTH, HEIGHT, TITLE);
    setProgramIdentity(progressWindow);
    bar = new Fl_Progress(MARGIN, MARGIN, WIDTH - 2 * MARGIN, ROW);
    bar->minimum(0);
    bar->selection_color(FL_BLUE);
    timeLeft = new Fl_Box(MARGIN, MARGIN + ROW + 5, WIDTH - 2 * MARGIN, ROW);
    timeLeft->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    cancelButton = new Fl_Button(WIDTH - MARGIN - BUTTON_WIDTH, HEIGHT - MARGIN - ROW, BUTTON_WIDTH,
                                 ROW, "Cancel");
    cancelButton->callback(cancelCallback, this);
    // Closing the window cancels too.
    progressWindow->callback(cancelCallback, this);
    progressWindow->end();
}

void FilmRender::cancel()
{
    if (!running() || cancelled)
        return;
    // Set first, so that lines still arriving do not replace the "cancelling" label. The window
    // stays until the pipe ends.
    cancelled = true;
    kill(child, SIGTERM);
    timeText = "cancelling";
    if (timeLeft != nullptr)
        timeLeft->label(timeText.c_str());
}

void FilmRender::linesCallback(int, void* data)
{
    static_cast<FilmRender*>(data)->readLines();
}

void FilmRender::cancelCallback(Fl_Widget*, void* data)
{
    static_cast<FilmRender*>(data)->cancel();
}

void FilmRender::readLines()
{
    char buffer[4096];
    const ssize_t got = read(lines, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        ended();
        return;
    }
    partLine.append(buffer, size_t(got));
    // A read can stop in the middle of a line: "ab\ncd" shows "ab" and keeps "cd" until its line
    // break arrives.
    for (size_t end; (end = partLine.find('\n')) != std::string::npos;) {
        showLine(partLine.substr(0, end));
        partLine.erase(0, end + 1);
    }
}

void FilmRender::showLine(const std::string& line)
{
    int frame = 0, count = 0;
    if (readFrameLine(line, frame, count)) {
        done = frame;
        frames = count;
    } else if (line.compare(0, std::strlen(REPORT_START), REPORT_START) == 0) {
        // A later report replaces an earlier one. "modeler: no room (try 'modeler --help')" is
        // kept as "no room".
        failureLine = line.substr(std::strlen(REPORT_START));
        const size_t hint = failureLine.find(HINT);
        if (hint != std::string::npos)
            failureLine.erase(hint);
    }
    if (cancelled)
        return;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The texts are members because the toolkit's label() keeps the pointer, not a copy.
    barText = framesDoneText(done, frames);
    timeText = timeLeftOf(done, frames, seconds);
    bar->maximum(float(frames));
    bar->value(float(done));
    bar->label(barText.c_str());
    timeLeft->label(timeText.c_str());
}

int FilmRender::reap()
{
    // The watch goes before the close, or the event loop would poll a descriptor that is closed or
    // already reused.
    Fl::remove_fd(lines);
    close(lines);
    lines = -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    child = -1;
    // Removed only now, since the child may read the keys for as long as it runs.
    unlink(animation.c_str());
    return status;
}

void FilmRender::ended()
{
    const int status = reap();
    progressWindow->hide();
    // A run that ended as Cancel was pressed may have finished its film.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::cerr << REPORT_START << "wrote the film " << output << ", " << frames
                  << (frames == 1 ? " frame" : " frames") << std::endl;
    } else if (cancelled) {
        std::cerr << REPORT_START << "the film " << output << " was cancelled; nothing was written"
                  << std::endl;
    } else {
        reporter.error(failureLine.empty() ? "The film " + output + " could not be rendered." : failureLine);
    }
}
