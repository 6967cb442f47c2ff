// What the command line asks for: what to open, what to write without a
// window, and the picture's size, quality and draw mode.
#pragma once

#include <memory>
#include <string>

#include "batch/frame_range.h"
#include "draw/draw_settings.h"
#include "timeline/film_settings.h"
#include "timeline/keys.h"
#include "viewing/view_presets.h"

// The Model window's size at start-up, which --size defaults to.
const int DEFAULT_PICTURE_WIDTH = UNSAID_FILM.width;
const int DEFAULT_PICTURE_HEIGHT = UNSAID_FILM.height;

// Where --camera puts the camera, in degrees and scene units.
struct CameraOption {
    bool given = false;
    double azimuth = 0.0;
    double elevation = 0.0;
    double distance = 0.0;
    bool lookAtGiven = false;  // without it the look-at point stays
    double lookAt[3] = {0.0, 0.0, 0.0};
};

// What shows where the robot is not: a colour, or nothing (alpha 0).
struct Background {
    bool transparent = false;
    unsigned char red = 0, green = 0, blue = 0;  // black, as the window's
};

// The most --antialias takes: 4 x 4 samples a pixel.
const int MOST_ANTIALIAS = 4;

// How the run tells of each frame on standard error (--progress).
enum class ProgressFormat {
    TERMINAL_BAR,  // none asked for: a bar on a terminal, else lines
    LINES,         // "frame K/N: NAME"
    OPENJD,        // "openjd_progress: P" and "openjd_status: TEXT", as OpenJD reads them
    PERCENT,       // "Progress: P%", as Deadline's plugins read it
    NONE,
};

// The exit status of a bad option or value.
const int USAGE_ERROR = 2;
// ...and of a file given that cannot be read.
const int UNREADABLE_FILE = 1;

struct Options {
    std::string pose;    // a position file to start from; empty for the default pose
    // The picture to write, .bmp or .png, "-" for standard output, or a
    // video of every frame, .mp4, .webm, .gif or .apng; empty for none.
    std::string render;
    std::string ray;     // the scene file to write, "-" for standard output; empty for none
    std::string gltf;    // the glTF file of the whole run, .glb or .gltf; empty for none
    // As typed, so that a size of 0 or one beyond the renderer's limit is
    // refused with the file it was meant for.
    int width = DEFAULT_PICTURE_WIDTH;
    int height = DEFAULT_PICTURE_HEIGHT;
    bool sizeGiven = false;  // --size, over an animation file's size
    int fps = WINDOW_FILM_RATE;  // a video's rate; it never changes the frames drawn
    bool fpsGiven = false;       // --fps, over an animation file's rate
    Quality quality = MEDIUM;
    DrawMode mode = NORMAL;
    // Numbered frames to write: the balls' animation steps, a turntable's
    // frames, or an animation file's length; 0 for one still picture.
    int frames = 0;
    std::string animation;  // an animation file whose frames are written; empty for none
    // The animation file's keys, read before the checks that need its length.
    std::shared_ptr<const Timeline> keys;
    bool turntable = false;  // the camera once round over the frames, the pose still
    // The camera after the pose, in this order: --camera, --view, --fit.
    CameraOption camera;
    bool viewGiven = false;
    ViewPreset view = FRONT_VIEW;
    bool fit = false;
    RangeRequest range;  // which of the frames: --first, --last, --shard, --only
    bool quiet = false;        // nothing on standard error but failures and progress asked for
    ProgressFormat progress = ProgressFormat::TERMINAL_BAR;
    // Each frame claimed in the output folder before it is drawn, so that
    // runs sharing the folder each draw the frames no other one has.
    bool claim = false;
    bool noOverwrite = false;  // a frame's file that exists is kept, not written again
    int antialias = 1;         // each picture drawn at this many times its size, then averaged
    Background background;
    // Worker processes drawing a film; 0 for one a core the process may run on.
    int jobs = 0;

    // True when the frames are the balls' animation steps.
    bool ballFrames() const { return frames > 0 && animation.empty() && !turntable; }

    // True when a picture, a scene file or a glTF file is to be written,
    // without a window.
    bool batch() const { return !render.empty() || !ray.empty() || !gltf.empty(); }
};
