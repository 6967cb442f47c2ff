// Which frames of an animation a run writes: all of them, an inclusive
// range given by --first and --last, or one of N contiguous shards
// (--shard I/N), as render-farm engines hand out work. Any command that
// writes numbered frames takes the same three options.
#pragma once

#include <string>

// What --first, --last and --shard asked for, as typed; 0 where not given.
struct RangeRequest {
    int first = 0;
    int last = 0;
    int shardIndex = 0;  // I of --shard I/N, from 1
    int shardCount = 0;  // N

    bool given() const { return first != 0 || last != 0 || shardCount != 0; }
};

// Frames `first` to `last` inclusive, counted from 1; empty when first > last.
struct FrameRange {
    int first;
    int last;

    bool empty() const { return first > last; }
    int count() const { return empty() ? 0 : last - first + 1; }
};

// Shard `index` of `count` over `frames` frames: frames
// floor((index - 1) * frames / count) + 1 to floor(index * frames / count).
// Together the shards cover every frame once, in order; a shard of more
// shards than frames may be empty.
FrameRange shardRange(int index, int count, int frames);

// The frames of `frames` that `request` names (all of them when it names
// none). The request must have passed rangeProblem.
FrameRange requestedRange(const RangeRequest& request, int frames);

// Reads "I/N" with 1 <= I <= N; false for anything else.
bool readShard(const char* text, int& index, int& count);

// The line that says what is wrong with `request` for a run of `frames`
// frames (0: the run writes no numbered frames), naming the option; or an
// empty string. `framesOption` is how the run's frame count was given,
// e.g. "--frames".
std::string rangeProblem(const RangeRequest& request, int frames, const char* framesOption);
