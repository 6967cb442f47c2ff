// For tests of code that must never wait on a FIFO: runs a call and, if it
// has not returned within a time limit, opens the FIFO from the other side
// so that a blocked open(), read or write returns and the test can report
// the wait instead of hanging.
#pragma once

#include <functional>
#include <string>

// True when `call` had to be released that way. Broken-pipe signals are
// ignored from then on, so that a write released this way fails instead of
// ending the test program.
bool callBlockedOnFifo(const std::string& fifoPath, const std::function<void()>& call,
                       double limitSeconds = 2.0);
