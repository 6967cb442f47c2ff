// Which frames of an animation a run writes: all of them, an inclusive
// range given by --first and --last, a list given by --only, or one of N
// contiguous shards of either (--shard I/N), as render-farm engines hand
// out work. Any command that writes numbered frames takes the same options.
#pragma once

#include <string>
#include <vector>

// Frames `first` to `last` inclusive, counted from 1; empty when first > last.
struct FrameRange {
    int first;
    int last;

    bool empty() const { return first > last; }
    int count() const { return empty() ? 0 : last - first + 1; }
};

// What --first, --last, --shard and --only asked for, as typed; 0 (or
// empty) where not given.
struct RangeRequest {
    int first = 0;
    int last = 0;
    int shardIndex = 0;  // I of --shard I/N, from 1
    int shardCount = 0;  // N
    std::vector<FrameRange> only;  // --only's frames, rising, none twice

    bool given() const { return first != 0 || last != 0 || shardCount != 0 || !only.empty(); }
};

// The frames a run writes, in rising order, as runs of consecutive frames.
using FrameSelection = std::vector<FrameRange>;

// How many frames `selection` holds.
int frameCount(const FrameSelection& selection);

// Shard `index` of `count` over `frames` frames: frames
// floor((index - 1) * frames / count) + 1 to floor(index * frames / count).
// Together the shards cover every frame once, in order; a shard of more
// shards than frames may be empty.
FrameRange shardRange(int index, int count, int frames);

// The frames of `frames` that `request` names (all of them when it names
// none). The request must have passed rangeProblem.
FrameRange requestedRange(const RangeRequest& request, int frames);

// The frames of `frames` that `request` names, --only's list or the range,
// and of them its shard. The request must have passed rangeProblem.
FrameSelection selectedFrames(const RangeRequest& request, int frames);

// Reads --only's list, "1,3,5-10": frame numbers from 1 and ranges A-B
// (A <= B), each past the one before; false for anything else.
bool readFrameList(const char* text, std::vector<FrameRange>& list);

// Reads "I/N" with 1 <= I <= N; false for anything else.
bool readShard(const char* text, int& index, int& count);

// The line that says what is wrong with `request` for a run of `frames`
// frames (0: the run writes no numbered frames), naming the option; or an
// empty string. `framesOption` is how the run's frame count was given,
// e.g. "--frames".
std::string rangeProblem(const RangeRequest& request, int frames, const char* framesOption);
