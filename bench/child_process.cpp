/*
 * Runs programs as child processes and turns what they print into figures. runChild captures a
 * child's standard output with its exit code, run time and peak memory; reportFields parses such
 * text into named numbers, and percentile condenses repeated measurements into one. Run times are
 * differences of one monotonic clock, so changes to the system date do not disturb them.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

extern char** environ;

double monotonicSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

long minorFaults()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

bool smokeRun()
{
    return std::getenv("BENCH_SMOKE") != nullptr;
}

ChildResult runChild(const std::vector<std::string>& argv, bool quiet)
{
    ChildResult result;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child; only the dup2 copy on its standard
    // output survives the exec.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    result.started = monotonicSeconds();
    pid_t pid;
    bool spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // With our write end still open, read would never report end of file. Draining comes before
    // wait4 because a child that has filled the pipe blocks until it is read.
    close(pipeFds[1]);
    char buffer[4096];
    for (ssize_t n; spawned && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage;
    if (spawned && wait4(pid, &status, 0, &usage) == pid) {
        result.seconds = monotonicSeconds() - result.started;
        result.maxRssKb = usage.ru_maxrss;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
}

std::string siblingPath(const std::string& program)
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

std::map<std::string, double> reportFields(const std::string& output)
{
    std::map<std::string, double> fields;
    std::istringstream words(output);
    // Words without '=' are skipped, a repeated key keeps its last value, and a value that is no
    // number becomes 0.
    for (std::string word; words >> word;)
        if (size_t equals = word.find('='); equals != std::string::npos)
            fields[word.substr(0, equals)] = std::strtod(word.c_str() + equals + 1, nullptr);
    return fields;
}

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    // For 4 samples and p = 50 the rank is ceil(2.0) = 2, so index 1, the lower middle value; p =
    // 0 gives rank 0, held at index 0.
    size_t rank = size_t(std::ceil(p / 100.0 * double(samples.size())));
    return samples[std::min(rank == 0 ? 0 : rank - 1, samples.size() - 1)];
}

ScratchDir::ScratchDir(const std::string& name)
{
    std::string pattern = "/tmp/" + name + ".XXXXXX";
    if (mkdtemp(pattern.data()))
        path = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove_all(path, ignored);
}
