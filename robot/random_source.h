// The animation's random source: integers from 0 to 32767 inclusive from a
// fixed start state, so every run throws the same balls. Values fed in are
// returned first, which lets tests choose a throw.
#pragma once

#include <deque>

class RandomSource {
public:
    int next();
    void feed(int value) { fed.push_back(value); }

private:
    unsigned long state = 1;
    std::deque<int> fed;
};
