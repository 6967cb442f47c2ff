// One frame of a run without a window: the view drawn once for each
// output, its scene file and its picture written under the frame's names,
// or its picture added to the one video of the run (in a worker of
// several, sent to the run, which encodes it). The pictures are averaged
// and saved, or encoded, on threads of their own while the next frames
// draw.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "batch/frame_outputs.h"
#include "batch/options.h"
#include "batch/picture_saver.h"
#include "export/video_save.h"

class GltfOutput;
struct BatchView;

class FrameWriter {
public:
    // Told of each frame once its files are in place, in frame order:
    // `drawn` is false for a frame whose files were all kept.
    using Written = std::function<void(int frame, bool drawn)>;

    // The pictures are of the options' size, antialiasing and background;
    // with --no-overwrite or --claim a whole file of the kind written that
    // exists is not written again.
    FrameWriter(BatchView& view, const FrameOutputs& outputs, const Options& options,
                Written written);

    // Each frame also drawn into `gltf`'s recording, first, as the same
    // step the other outputs then draw.
    void alsoRecord(GltfOutput& gltf) { this->gltf = &gltf; }

    // In a worker of several: the video's pictures sent through `feed` to
    // the run, which encodes them, in place of a video of its own.
    void feedRunThrough(int feed) { this->feed = feed; }

    // The picture's buffers, and the video started; false, with the
    // failure's line, when there is no memory for them or the video will
    // not start.
    bool reserve(std::string& failure);

    // Frame `frame` drawn and its files started: an empty string, or the
    // failures' lines ("NAME: reason", one a frame) of this frame and of
    // those before it whose saves ended meanwhile.
    // Each frame is one animation step, as each tick of the window's timer
    // draws one; a frame written both ways draws its scene file first and
    // then the same step again as the picture. A frame whose files are all
    // kept is stepped without drawing. A run interrupted meanwhile abandons
    // the file being written and returns an empty string.
    std::string write(int frame);

    // Waits for the pictures still being saved, or puts the video in place;
    // their failures' lines, or an empty string. Called after the last
    // frame, or after a failure. An interrupted run's video is given up.
    std::string finish();

    // The files kept because they existed.
    int keptFiles() const { return kept; }
    // True when the video was there already and --no-overwrite kept it.
    bool keptVideo() const { return videoKept; }

private:
    // Whether `output` is written for `frame`; counts a kept file and names
    // a broken one, which is written again.
    bool writes(const Output& output, int frame);
    std::string drawScene(int frame);
    // The picture drawn into `picture`, antialiased and with its alpha.
    void drawPicture();
    // ...a tile at a time, for a frame past the renderer's buffer.
    void drawTiles();
    // The width x height samples drawn, and their depths for alpha, read
    // into the picture's samples.
    void readSamples(int width, int height);
    // True when the picture is drawn larger or with alpha, and averaged.
    bool averaged() const { return options.antialias > 1 || options.background.transparent; }
    // The averaged picture of `frame` handed to the video, or to the run's;
    // the failure's line.
    std::string handToVideo(int frame, Picture& averaged);
    // Waits for the oldest pictures being saved until `keep` are left, and
    // tells `written` of the frames saved; the failures' lines.
    std::string settle(int keep);
    // How many pictures may be saved at once.
    int capacity() const;

    BatchView& view;
    GltfOutput* gltf = nullptr;
    const FrameOutputs& outputs;
    const Options& options;
    Written written;
    Picture picture;
    // Encoding a large PNG takes longer than drawing it, so two are saved
    // at once, on two threads; they finish in frame order. A video's
    // pictures are averaged and handed on one at a time, in frame order.
    static const int MOST_SAVES = 2;
    PictureSaver savers[MOST_SAVES];
    int savingFrames[MOST_SAVES] = {};
    int oldest = 0;   // the slot of the oldest save under way
    int pending = 0;  // how many are under way
    int kept = 0;
    bool failed = false;  // a frame failed, so the run ends without its video
    VideoSave video;
    bool videoKept = false;
    int feed = -1;
};

// The video `output` holds, of the options' size, rate and background.
VideoShape videoShapeOf(const Output& output, const Options& options);
