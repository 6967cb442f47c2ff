#include "batch/film_workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "batch/interruption.h"
#include "viewing/offscreen_context.h"
#include "viewing/renderer_threads.h"

namespace {

// How often the run looks for a signal and for workers that ended while
// no line comes.
const int LOOK_MILLISECONDS = 100;

// How large a feed's pipe is asked to be.
const int FEED_BYTES = 1 << 20;

// The signal that asks a worker to start no more frames.
const int STOP_REQUEST = SIGUSR1;

// The position in the selection of the first frame a worker may not start.
volatile sig_atomic_t stopAt = INT_MAX;

void markStopAsked(int, siginfo_t* info, void*)
{
    const int nth = info != nullptr && info->si_code == SI_QUEUE ? info->si_value.sival_int : 0;
    if (nth < stopAt)
        stopAt = nth;
}

}  // namespace

void WorkerPlace::tell(const std::string& line) const
{
    if (reports < 0)
        return;
    // One write of less than PIPE_BUF: the workers' lines never mix.
    const std::string whole = line + "\n";
    if (write(reports, whole.data(), whole.size()) < 0) {
        // The run is gone; the worker's files are still whole.
    }
}

namespace {

void closeAll(std::vector<int>& descriptors)
{
    for (int descriptor : descriptors)
        if (descriptor >= 0)
            close(descriptor);
    descriptors.clear();
}

}  // namespace

bool FilmWorkers::start(int count, WorkerPlace& place, std::string& failure, bool withFeeds)
{
    int ends[2];
    if (pipe(ends) != 0) {
        failure = std::string("cannot start the workers: ") + strerror(errno);
        return false;
    }
    // Each feed's read end, then its write end.
    std::vector<int> feedEnds;
    for (int index = 0; withFeeds && index < count; ++index) {
        int feed[2];
        if (pipe(feed) != 0) {
            failure = std::string("cannot start the workers: ") + strerror(errno);
            closeAll(feedEnds);
            close(ends[0]);
            close(ends[1]);
            return false;
        }
        // A frame of a film takes megabytes: a larger pipe takes it in
        // fewer turns. The system may refuse; the default then does.
        fcntl(feed[1], F_SETPIPE_SZ, FEED_BYTES);
        feedEnds.push_back(feed[0]);
        feedEnds.push_back(feed[1]);
    }
    std::cout.flush();
    std::cerr.flush();
    const pid_t run = getpid();
    for (int index = 0; index < count; ++index) {
        const pid_t pid = fork();
        if (pid == 0) {
            // A run killed outright stops its workers as a signal to it would.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != run)
                raise(SIGTERM);
            close(ends[0]);
            place.index = index;
            place.count = count;
            place.reports = ends[1];
            if (withFeeds) {
                // Every other end closed, so each feed ends with its worker.
                place.feed = feedEnds[size_t(2 * index + 1)];
                feedEnds[size_t(2 * index + 1)] = -1;
                closeAll(feedEnds);
            }
            workers.clear();
            return true;
        }
        if (pid < 0) {
            failure = std::string("cannot start the workers: ") + strerror(errno);
            close(ends[1]);
            closeAll(feedEnds);
            stopAll(SIGTERM);
            supervise([](const std::string&) {});
            close(ends[0]);
            return false;
        }
        workers.push_back(pid);
    }
    close(ends[1]);
    reports = ends[0];
    for (size_t end = 0; end < feedEnds.size(); end += 2) {
        close(feedEnds[end + 1]);
        feeds.push_back(feedEnds[end]);
    }
    return true;
}

std::vector<int> FilmWorkers::takeFeeds()
{
    std::vector<int> taken;
    taken.swap(feeds);
    return taken;
}

void FilmWorkers::stopAll(int signal)
{
    for (pid_t pid : workers)
        if (pid > 0)
            kill(pid, signal);
}

void FilmWorkers::askToStopAt(int nth)
{
    union sigval value;
    value.sival_int = nth;
    for (pid_t pid : workers)
        if (pid > 0)
            sigqueue(pid, STOP_REQUEST, value);
}

// Each whole line that has come, to `told`; false once every worker has
// closed its end.
bool FilmWorkers::readLines(std::string& unfinished,
                            const std::function<void(const std::string&)>& told)
{
    for (;;) {
        char buffer[4096];
        const ssize_t got = read(reports, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return true;
        if (got <= 0)
            return false;
        unfinished.append(buffer, size_t(got));
        for (size_t newline; (newline = unfinished.find('\n')) != std::string::npos;) {
            const std::string line = unfinished.substr(0, newline);
            unfinished.erase(0, newline + 1);
            int nth = 0;
            if (std::sscanf(line.c_str(), "failed-at %d", &nth) == 1) {
                // The others draw the frames before it, as one process
                // would have, and no more.
                reported.insert(nth % int(workers.size()));
                askToStopAt(nth);
                continue;
            }
            told(line);
        }
    }
}

WorkersEnd FilmWorkers::supervise(const std::function<void(const std::string&)>& told,
                                  const std::function<bool()>& stopWanted)
{
    WorkersEnd end;
    bool stopping = false;
    std::string unfinished;  // a line read in part
    size_t left = std::count_if(workers.begin(), workers.end(), [](pid_t pid) { return pid > 0; });
    bool open = reports >= 0;
    if (open)
        fcntl(reports, F_SETFL, fcntl(reports, F_GETFL) | O_NONBLOCK);
    while (left > 0 || open) {
        if (interruption() != 0 && end.signal == 0) {
            end.signal = interruption();
            stopAll(end.signal);
            stopping = true;
        }
        if (!stopping && stopWanted && stopWanted()) {
            // The run failed on its own: the workers stop as at a signal,
            // and the run says why.
            stopAll(SIGTERM);
            stopping = true;
        }
        if (open) {
            struct pollfd ready = {reports, POLLIN, 0};
            poll(&ready, 1, LOOK_MILLISECONDS);
            open = readLines(unfinished, told);
        } else {
            usleep(LOOK_MILLISECONDS * 1000);
        }
        for (size_t index = 0; index < workers.size(); ++index) {
            pid_t& pid = workers[index];
            int status = 0;
            if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid)
                continue;
            pid = 0;
            --left;
            // What it wrote before it ended is in the pipe by now.
            if (open)
                open = readLines(unfinished, told);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                continue;
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (code > SIGNALLED && isStopSignal(code - SIGNALLED)) {
                // Stopped by a signal of its own, or by the run.
                if (end.signal == 0 && !stopping) {
                    end.signal = code - SIGNALLED;
                    stopAll(end.signal);
                    stopping = true;
                }
                continue;
            }
            end.failed = true;
            if (WIFSIGNALED(status)) {
                end.killed.push_back(int(index));
                end.failure = "a worker ended by signal " + std::to_string(WTERMSIG(status)) +
                              " (" + strsignal(WTERMSIG(status)) + ")";
            }
            // A worker that failed without a frame to name stops the rest at once.
            if (reported.count(int(index)) == 0)
                askToStopAt(0);
        }
    }
    if (reports >= 0)
        close(reports);
    reports = -1;
    // A worker's failure, not the signal the run sent the rest, ends the run.
    if (end.failed && interruption() == 0)
        end.signal = 0;
    return end;
}

void catchStopRequest()
{
    struct sigaction action = {};
    action.sa_sigaction = markStopAsked;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    sigaction(STOP_REQUEST, &action, nullptr);
}

bool stopRequested(int nth)
{
    return nth >= stopAt;
}

std::string failedAtLine(int nth)
{
    return "failed-at " + std::to_string(nth);
}

int coresAvailable()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&set));
}

int filmWorkerCount(const Options& options, const FrameOutputs& outputs, int frames)
{
    // A process that has started the renderer forks no workers: its
    // threads would be missing from them.
    if (options.frames == 0 || keptAsItIs(outputs.picture, options) || outputs.picture.standardOutput ||
        outputs.scene.standardOutput || outputs.gltf.wanted ||
        OffscreenContext::openedInThisProcess())
        return 1;
    const int asked = options.jobs > 0 ? options.jobs : coresAvailable();
    return std::max(1, std::min(asked, frames));
}

void shareRendererThreads(int workers, int cores)
{
    // One thread of a worker's own draws with no helper at all; a share
    // of one would only add a helper to wait on.
    const int share = cores / std::max(1, workers);
    const int threads = rendererThreadsAsked(std::getenv("LP_NUM_THREADS"), share >= 2 ? share : 0);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
}
