// Pictures saved on a thread of their own, one at a time, so that the
// next frame draws while the last one is encoded and written. A save
// that finds the run interrupted abandons its file.
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "export/picture_file.h"

// A picture in the capture's layout: bottom row first, packed, 3 (RGB)
// or 4 (RGBA) bytes a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<unsigned char> pixels;
    // A picture drawn at `factor` times its size, its samples (and, with
    // alpha, their depths) still to be averaged into `pixels`, off the
    // drawing thread; 0 once they are, or when there are none.
    int factor = 0;
    std::vector<unsigned char> samples;
    std::vector<unsigned> depths;
};

// The samples still to be averaged, averaged into the pixels
// (batch/supersampling.h).
void averageSamples(Picture& picture);

// Where a picture goes.
struct PictureTarget {
    std::string path;       // what is opened
    std::string shownName;  // what a failure's line names
    PictureFormat format = PictureFormat::PNG;
};

// The whole save of `picture` on the calling thread: the failure's line
// ("NAME: reason"), or an empty one when it was saved or abandoned for an
// interruption.
std::string savePicture(const Picture& picture, const PictureTarget& target);

class PictureSaver {
public:
    PictureSaver() = default;
    ~PictureSaver();
    PictureSaver(const PictureSaver&) = delete;
    PictureSaver& operator=(const PictureSaver&) = delete;

    // Starts saving `picture`, averaged first, whose pixels and samples
    // are exchanged for the buffers of the picture saved before (empty at
    // first), so the caller draws into them next. The save before must
    // have been waited for.
    void start(Picture& picture, const PictureTarget& target);

    // The same, with `save` doing with the averaged picture what the run
    // wants (hand it to a video, say): its failure's line, or an empty one.
    using Save = std::function<std::string(Picture&)>;
    void start(Picture& picture, Save save);

    // Waits for the save under way: false when there was none; otherwise
    // true, with its failure's line (empty when saved) in `failure`.
    bool wait(std::string& failure);

private:
    std::thread thread;
    bool savedHere = false;  // the last save ran on the calling thread
    Picture saving;
    std::string failure;
};
