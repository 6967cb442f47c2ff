/*
 * Reads the frame options, checks them against the length of the film and works out which frames
 * are to be written. readFrameList and readShard turn text into numbers, rangeProblem refuses
 * requests that contradict themselves or pass the end, and selectedFrames resolves what is left.
 * The last two steps must come in that order, because the selection does no checks of its own.
 */
#include "batch/frame_range.h"

#include <algorithm>

#include "batch/option_values.h"

FrameRange shardRange(int index, int count, int frames)
{
    // In 64 bits: index * frames overflows an int for large films.
    const long long total = frames;
    // A shard starts one past the floor at which the shard before it ended, so none overlap and
    // none leave a gap: 10 frames in 3 shards give 1-3, 4-6 and 7-10. With 2 frames in 3 shards
    // the first is 1-0, which is empty.
    return {static_cast<int>((index - 1) * total / count) + 1,
            static_cast<int>(index * total / count)};
}

FrameRange requestedRange(const RangeRequest& request, int frames)
{
    if (request.shardCount != 0)
        return shardRange(request.shardIndex, request.shardCount, frames);
    return {request.first != 0 ? request.first : 1, request.last != 0 ? request.last : frames};
}

int frameCount(const FrameSelection& selection)
{
    int count = 0;
    for (const FrameRange& range : selection)
        count += range.count();
    return count;
}

FrameSelection selectedFrames(const RangeRequest& request, int frames)
{
    if (request.only.empty())
        return {requestedRange(request, frames)};
    const FrameSelection& listed = request.only;
    if (request.shardCount == 0)
        return listed;
    // The shard's places in the list, from 1, mapped back to frames.
    const FrameRange places = shardRange(request.shardIndex, request.shardCount, frameCount(listed));
    FrameSelection shard;
    long long place = 1;  // the place of the range's first frame; in 64 bits, as the sums may pass an int
    for (const FrameRange& range : listed) {
        // For 1,3,5-10 and shard 2/3 the places are 3-5 of 8. Frames 1 and 3 hold places 1 and 2
        // and drop out; 5-10 begins at place 3, so start is 2 and the shard gets frames 5-7.
        const long long start = range.first - place;  // the frame at place 0
        const long long first = std::max<long long>(range.first, start + places.first);
        const long long last = std::min<long long>(range.last, start + places.last);
        if (first <= last)
            shard.push_back({static_cast<int>(first), static_cast<int>(last)});
        place += range.count();
    }
    return shard;
}

bool readFrameList(const char* text, std::vector<FrameRange>& list)
{
    list.clear();
    // Starting from 0 makes the rising test below refuse a frame 0 as well.
    int previous = 0;
    for (;;) {
        FrameRange range = {0, 0};
        if (!readCount(text, range.first))
            return false;
        range.last = range.first;
        if (*text == '-' && !readCount(++text, range.last))
            return false;
        // Refuses "3,3" and "5-10,8". Other code relies on this order: rangeProblem looks at the
        // last range alone to find the highest frame.
        if (range.first <= previous || range.last < range.first)
            return false;
        list.push_back(range);
        previous = range.last;
        if (*text == '\0')
            return true;
        if (*text++ != ',')
            return false;
    }
}

bool readShard(const char* text, int& index, int& count)
{
    return readCount(text, index) && *text == '/' && readCount(++text, count) && *text == '\0' &&
           index >= 1 && index <= count;
}

std::string rangeProblem(const RangeRequest& request, int frames, const char* framesOption)
{
    if (!request.given())
        return std::string();
    if ((request.shardCount != 0 || !request.only.empty()) && (request.first != 0 || request.last != 0))
        return std::string(request.only.empty() ? "--shard" : "--only") + " and --" +
               (request.first != 0 ? "first" : "last") + " cannot be given together";
    const char* needing = !request.only.empty()     ? "--only"
                          : request.shardCount != 0 ? "--shard"
                          : request.first != 0      ? "--first"
                                                    : "--last";
    if (request.given() && frames == 0)
        return std::string(needing) + " needs " + framesOption;
    if (!request.only.empty() && request.only.back().last > frames)
        return "--only names frame " + std::to_string(request.only.back().last) +
               ", past the last frame, " + std::to_string(frames) + " of " + framesOption;
    const int first = request.first != 0 ? request.first : 1;
    const int last = request.last != 0 ? request.last : frames;
    // Only a --last that was typed is blamed here. With --first 12 alone and 10 frames, last is 10
    // by default, and the next test reports the frame as past the end.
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
