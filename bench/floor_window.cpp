#include "bench/floor_window.h"

#include "bench/child_process.h"

std::string floorFile(const char* quality, int width, int height, bool first)
{
    return siblingPath(std::string("floor-") + quality + "-" + std::to_string(width) + "x" +
                       std::to_string(height) + (first ? "-first" : "") + ".gl");
}

bool loadFloor(FloorWindow& window, const char* quality, int width, int height)
{
    return readRecording(floorFile(quality, width, height, true), window.firstFrame) &&
           readRecording(floorFile(quality, width, height, false), window.frame);
}
