/*
 * Keeps the paths of unfinished temporary files, and a count of writes in place, in static
 * storage, so that removeLiveTemporaries can unlink the files without allocating. A slot goes from
 * FREE through FILLING to NOTED, and its path is read only when NOTED.
 */
#include "export/live_saves.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace {

// The picture savers write two files at once; room for a few more.
const int MOST_LIVE = 8;

enum SlotState { FREE, FILLING, NOTED };

struct LiveTemporary {
    std::atomic<int> state{FREE};
    char path[PATH_MAX];
};

LiveTemporary live[MOST_LIVE];
std::atomic<int> inPlace{0};

}  // namespace

void noteLiveTemporary(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return;
    for (LiveTemporary& slot : live) {
        // A failed exchange overwrites `expected`, so each slot starts with a fresh one.
        int expected = FREE;
        if (!slot.state.compare_exchange_strong(expected, FILLING))
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        // Set after the copy, so a reader that sees NOTED finds the whole path.
        slot.state = NOTED;
        return;
    }
}

void forgetLiveTemporary(const std::string& path)
{
    for (LiveTemporary& slot : live)
        if (slot.state == NOTED && path == slot.path) {
            slot.state = FREE;
            return;
        }
}

void beginWritingInPlace()
{
    ++inPlace;
}

void endWritingInPlace()
{
    --inPlace;
}

bool writingInPlace()
{
    return inPlace > 0;
}

void removeLiveTemporaries()
{
    for (LiveTemporary& slot : live)
        if (slot.state == NOTED)
            unlink(slot.path);
}
