#include "robot/random_source.h"

int RandomSource::next()
{
    if (!fed.empty()) {
        int value = fed.front();
        fed.pop_front();
        return value;
    }
    // The classic 31-bit linear congruential generator; only the low 32
    // bits of the state matter, so they are all that is kept.
    state = (state * 1103515245UL + 12345UL) & 0xffffffffUL;
    return int((state / 65536) % 32768);
}
