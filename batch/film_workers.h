// A film drawn by several worker processes, each the program itself from
// the point it forks on, with an off-screen context and draw settings of
// its own: processes, because the draw settings are one per process. Each
// worker writes every count-th frame of the run's selection and tells the
// run that forked it, through one pipe, of each frame it has finished;
// the run tells of them in frame order. After a failure in one worker the
// others finish the frames under way and start no more, and a signal to
// the run reaches every worker.
#pragma once

#include <sys/types.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "batch/frame_outputs.h"
#include "batch/options.h"

// Where this process stands: the whole run (count 1), or worker `index`
// of `count`, telling through `reports` and, for a video, sending its
// pictures through `feed`.
struct WorkerPlace {
    int index = 0;
    int count = 1;
    int reports = -1;
    int feed = -1;

    bool isWorker() const { return count > 1; }
    // Whether the nth frame of the selection (from 0) is this process's.
    bool owns(int nth) const { return nth % count == index; }
    // One line to the run ("frame N OUTCOME", "kept N"); nothing for the
    // whole run.
    void tell(const std::string& line) const;
};

// How the workers ended.
struct WorkersEnd {
    bool failed = false;    // a worker failed; it said why on standard error
    int signal = 0;         // the signal that stopped the run, or 0
    std::string failure;    // a worker that ended without saying why
    std::vector<int> killed;  // the workers a signal ended outright, by index
};

class FilmWorkers {
public:
    // Forks `count` workers, each with a feed of its own to the run when
    // `feeds`. In each worker it returns true with `place` that worker's;
    // in the run, true with `place` left as it is. False, with the
    // failure's line, when no process or pipe can be made (the workers
    // made are stopped).
    bool start(int count, WorkerPlace& place, std::string& failure, bool feeds = false);

    // In the run: the read ends of the workers' feeds, by index, for the
    // caller to read and close.
    std::vector<int> takeFeeds();

    // In the run: each line the workers tell, until all have ended; at a
    // failure or a signal the rest are stopped, and so they are with
    // SIGTERM once `stopWanted` says so (the run's own failure).
    WorkersEnd supervise(const std::function<void(const std::string&)>& told,
                         const std::function<bool()>& stopWanted = nullptr);

    // How many workers were started.
    int count() const { return int(workers.size()); }

private:
    void stopAll(int signal);
    void askToStopAt(int nth);
    bool readLines(std::string& unfinished, const std::function<void(const std::string&)>& told);

    std::vector<pid_t> workers;
    int reports = -1;
    std::vector<int> feeds;
    std::set<int> reported;  // the workers that named the frame they failed at
};

// In a worker: a failure in another worker at the nth frame of the
// selection asks this one to draw its frames before that one and no more,
// finishing those under way, as one process would have; a worker that
// fails with no frame to name asks the rest to stop at once.
void catchStopRequest();
// Whether the nth frame (from 0) may not be started.
bool stopRequested(int nth);
// What a worker tells the run when its nth frame fails.
std::string failedAtLine(int nth);

// The cores this process may run on (its CPU affinity), at least 1.
int coresAvailable();

// How many workers draw the film `options` and `outputs` ask for, of
// `frames` frames to write: --jobs, or the cores available; never more
// than the frames, and one for a still picture, standard output or a glTF
// file (each holds every frame in one stream), for a video --no-overwrite
// keeps, and in a process that has started the renderer already.
int filmWorkerCount(const Options& options, const FrameOutputs& outputs, int frames);

// The renderer's threads kept to each worker's share of `cores`, so that
// `workers` workers and their threads do not ask for more than there are;
// an LP_NUM_THREADS set already may ask for fewer.
void shareRendererThreads(int workers, int cores);
