// The numbered names of animation frames: an output name with one printf
// style %d (flags and a width allowed, as in robot-%04d.png) that the frame
// number fills in. "%%" stands for a percent sign.
#pragma once

#include <string>

struct FramePattern {
    std::string before;  // the text before the number, "%%" already made "%"
    std::string number;  // the conversion, e.g. "%04d"; empty when there is none
    std::string after;
};

// False, with the reason in `error`, when `text` holds a '%' that is not
// "%%" or one %d, or more than one %d.
bool readFramePattern(const std::string& text, FramePattern& pattern, std::string& error);

// The name of frame `frame`; a pattern with no %d gives the same name for
// every frame.
std::string frameName(const FramePattern& pattern, int frame);
