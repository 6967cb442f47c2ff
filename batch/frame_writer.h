// One frame of a run without a window: the view drawn once for each
// output, its scene file and its picture written under the frame's names.
#pragma once

#include <string>
#include <vector>

#include "batch/frame_outputs.h"

class RobotView;

class FrameWriter {
public:
    // With `keepExisting` (--no-overwrite), a file that exists is not
    // written again.
    FrameWriter(RobotView* view, const FrameOutputs& outputs, bool keepExisting);

    // The picture's buffer; false, with the failure's line, when there is
    // no memory for it.
    bool reserve(const std::string& name, std::string& failure);

    // Frame `frame` written: an empty string, or the failure's line
    // ("NAME: reason"). Each frame is one animation step, as each tick of
    // the window's timer draws one; a frame written both ways draws its
    // scene file first and then the same step again as the picture. A
    // frame whose files are all kept is stepped without drawing. A run
    // interrupted meanwhile abandons the file being written and returns
    // an empty string.
    std::string write(int frame);

    // Whether the last frame written drew anything.
    bool drewLastFrame() const { return drew; }

    // The files kept because they existed.
    int keptFiles() const { return kept; }

private:
    // Whether `output` is written for `frame`; counts a kept file.
    bool writes(const Output& output, int frame);
    std::string drawScene(const Output& output, int frame);
    std::string drawPicture(const Output& output, int frame);
    // The picture in the buffer saved as `output`'s frame.
    std::string savePicture(const Output& output, int frame);

    RobotView* view;
    const FrameOutputs& outputs;
    bool keepExisting;
    std::vector<unsigned char> pixels;
    bool drew = false;
    int kept = 0;
};
