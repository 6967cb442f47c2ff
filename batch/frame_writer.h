// One frame of a run without a window: the view drawn once for each
// output, its scene file and its picture written under the frame's names.
#pragma once

#include <string>
#include <vector>

#include "batch/frame_outputs.h"

class RobotView;

class FrameWriter {
public:
    FrameWriter(RobotView* view, const FrameOutputs& outputs);

    // The picture's buffer; false, with the failure's line, when there is
    // no memory for it.
    bool reserve(const std::string& name, std::string& failure);

    // Frame `frame` written: an empty string, or the failure's line
    // ("NAME: reason"). Each frame is one animation step, as each tick of
    // the window's timer draws one; a frame written both ways draws its
    // scene file first and then the same step again as the picture.
    std::string write(int frame);

private:
    std::string writeScene(const std::string& name);
    std::string writePicture(const std::string& name);

    RobotView* view;
    const FrameOutputs& outputs;
    std::vector<unsigned char> pixels;
};
