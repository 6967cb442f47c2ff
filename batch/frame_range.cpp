/*
 * Works out which frames a run writes from what was typed. Options not given are zeros in the
 * request; rangeProblem checks it against the run's length, and requestedRange then fills the
 * zeros with the first or last frame, or hands a shard to shardRange.
 */
#include "batch/frame_range.h"

#include "batch/option_values.h"

FrameRange shardRange(int index, int count, int frames)
{
    // In 64 bits: index * frames overflows an int for large films.
    const long long total = frames;
    // Each shard starts one past the end of the one before: 10 frames in 3 shards give 1-3, 4-6
    // and 7-10, and 2 frames in 3 give 1-0, which is empty, then 1-1 and 2-2.
    return {static_cast<int>((index - 1) * total / count) + 1,
            static_cast<int>(index * total / count)};
}

FrameRange requestedRange(const RangeRequest& request, int frames)
{
    if (request.shardCount != 0)
        return shardRange(request.shardIndex, request.shardCount, frames);
    return {request.first != 0 ? request.first : 1, request.last != 0 ? request.last : frames};
}

bool readShard(const char* text, int& index, int& count)
{
    // Both numbers may have been changed even when this returns false.
    return readCount(text, index) && *text == '/' && readCount(++text, count) && *text == '\0' &&
           index >= 1 && index <= count;
}

std::string rangeProblem(const RangeRequest& request, int frames, const char* framesOption)
{
    if (!request.given())
        return std::string();
    if (request.shardCount != 0 && (request.first != 0 || request.last != 0))
        return std::string("--shard and --") + (request.first != 0 ? "first" : "last") +
               " cannot be given together";
    const char* needing = request.shardCount != 0 ? "--shard"
                          : request.first != 0    ? "--first"
                                                  : "--last";
    if (request.given() && frames == 0)
        return std::string(needing) + " needs " + framesOption;
    const int first = request.first != 0 ? request.first : 1;
    const int last = request.last != 0 ? request.last : frames;
    // Only a typed --last is blamed here: --first 20 alone in 10 frames makes `last` 10 and falls
    // to the next check, which says it is past the end.
    if (first > last && request.last != 0)
        return "--first " + std::to_string(first) + " comes after --last " + std::to_string(last);
    if (first > frames)
        return "--first " + std::to_string(first) + " is past the last frame, " +
               std::to_string(frames) + " of " + framesOption;
    if (last > frames)
        return "--last " + std::to_string(last) + " is past the last frame, " +
               std::to_string(frames) + " of " + framesOption;
    return std::string();
}
