#include "tests/support/fifo_release.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

bool callBlockedOnFifo(const std::string& fifoPath, const std::function<void()>& call,
                       double limitSeconds)
{
    std::signal(SIGPIPE, SIG_IGN);
    std::atomic<bool> done(false);
    std::atomic<bool> blocked(false);
    std::thread watcher([&] {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration<double>(limitSeconds);
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done)
            return;
        blocked = true;
        // Opened for both reading and writing, the FIFO has a partner for
        // either kind of open; closing it again gives a reader its end of
        // file and a writer its broken pipe.
        while (!done) {
            int fd = open(fifoPath.c_str(), O_RDWR | O_NONBLOCK);
            if (fd >= 0) {
                char discard[4096];
                for (int i = 0; i < 5; ++i) {
                    while (read(fd, discard, sizeof discard) > 0) {
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    call();
    done = true;
    watcher.join();
    return blocked;
}
