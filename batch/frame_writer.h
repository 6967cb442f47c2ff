// One frame of a run without a window: the view drawn once for each
// output, its scene file and its picture written under the frame's names.
// The picture is saved on a thread of its own while the next frame draws.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "batch/frame_outputs.h"
#include "batch/options.h"
#include "batch/picture_saver.h"

class RobotView;

class FrameWriter {
public:
    // Told of each frame once its files are in place, in frame order:
    // `drawn` is false for a frame whose files were all kept.
    using Written = std::function<void(int frame, bool drawn)>;

    // The pictures are of the options' size, antialiasing and background;
    // with --no-overwrite a file that exists is not written again.
    FrameWriter(RobotView* view, const FrameOutputs& outputs, const Options& options,
                Written written);

    // The picture's buffers; false, with the failure's line, when there is
    // no memory for them.
    bool reserve(std::string& failure);

    // Frame `frame` drawn and its files started: an empty string, or the
    // failure's line ("NAME: reason") of this frame or the one before.
    // Each frame is one animation step, as each tick of the window's timer
    // draws one; a frame written both ways draws its scene file first and
    // then the same step again as the picture. A frame whose files are all
    // kept is stepped without drawing. A run interrupted meanwhile abandons
    // the file being written and returns an empty string.
    std::string write(int frame);

    // Waits for the last picture; its failure's line, or an empty string.
    std::string finish();

    // The files kept because they existed.
    int keptFiles() const { return kept; }

private:
    // Whether `output` is written for `frame`; counts a kept file.
    bool writes(const Output& output, int frame);
    std::string drawScene(int frame);
    // The picture drawn into `picture`, antialiased and with its alpha.
    void drawPicture();
    // Waits for the picture being saved and tells `written` of its frame.
    std::string settle();

    RobotView* view;
    const FrameOutputs& outputs;
    const Options& options;
    Written written;
    std::vector<unsigned char> samples;  // the drawn picture, when it is averaged
    std::vector<float> depths;           // ...and its depths, for the transparent background
    Picture picture;
    PictureSaver saver;
    int savingFrame = 0;  // the frame whose picture is being saved; 0 for none
    int kept = 0;
};
