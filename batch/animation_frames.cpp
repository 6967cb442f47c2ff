#include "batch/animation_frames.h"

#include <memory>
#include <utility>

#include "app/animation_path.h"
#include "app/modeler_windows.h"
#include "robot/control_index.h"
#include "timeline/in_between.h"
#include "viewing/modeler_view.h"

bool readAnimationFrames(Options& options, std::string& refusal)
{
    Timeline timeline;
    if (!readAnimationAt(options.animation.c_str(), NUM_CONTROLS, timeline, refusal))
        return false;
    if (!options.turntable)
        options.frames = timeline.length;
    // The film's size, unless --size gives another.
    if (!options.sizeGiven && timeline.film.width > 0) {
        options.width = timeline.film.width;
        options.height = timeline.film.height;
    }
    if (!options.fpsGiven && timeline.film.fps > 0)
        options.fps = timeline.film.fps;
    options.keys = std::make_shared<const Timeline>(std::move(timeline));
    return true;
}

FramePoser::FramePoser(const Options& options, ModelerWindows& windows)
    : options(options), windows(windows), stillAzimuth(windows.view()->camera.getAzimuth())
{
    if (options.keys)
        windows.keys().useTimeline(*options.keys);
}

void FramePoser::pose(int frame)
{
    double azimuth = stillAzimuth;
    if (options.keys) {
        windows.keys().showFrame(frame);
        azimuth = windows.view()->camera.getAzimuth();
    }
    if (options.turntable)
        windows.view()->camera.setAzimuth(float(turntableAzimuth(azimuth, frame, options.frames)));
}
