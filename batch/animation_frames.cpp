/*
 * Loads the keyed animation of a batch run into its options and puts the pose of each numbered
 * frame on the view. FramePoser works on the options and view by reference, so both must outlive
 * it.
 */
#include "batch/animation_frames.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "batch/batch_view.h"
#include "robot/robot_controls.h"
#include "timeline/animation_path.h"
#include "timeline/in_between.h"
#include "timeline/key_pose.h"

bool readAnimationFrames(Options& options, std::string& refusal)
{
    // Read into a local first, so a refused file leaves the options as they were.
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
    // Moved last, after the length and film have been read from it.
    options.keys = std::make_shared<const Timeline>(std::move(timeline));
    return true;
}

FramePoser::FramePoser(const Options& options, BatchView& view)
    : options(options), view(view), stillAzimuth(view.camera.getAzimuth())
{
    // As the windows show the first frame of keys they are given.
    if (options.keys)
        showKeys(1);
}

void FramePoser::pose(int frame)
{
    // Without keys the turn counts from the azimuth kept at the start, so turns do not add up:
    // frame 3 of 4 is pi further on.
    double azimuth = stillAzimuth;
    if (options.keys) {
        showKeys(frame);
        azimuth = view.camera.getAzimuth();
    }
    if (options.turntable)
        view.camera.setAzimuth(float(turntableAzimuth(azimuth, frame, options.frames)));
}

void FramePoser::showKeys(int frame)
{
    const Timeline& keys = *options.keys;
    if (keys.keys.empty())
        return;
    // The view's present pose, with its live camera, supplies what the keys do not hold.
    Pose now = view.pose;
    now.camera = poseOf(view.camera);
    // Frames outside the animation show its nearest end: with a length of 100, frame 120 shows
    // 100.
    const Pose shown =
        poseOfKey(poseAtFrame(keys, std::clamp(frame, 1, keys.length), keyPoseOf(now)));
    setCamera(view.camera, shown.camera);
    for (int i = 0; i < NUM_CONTROLS && i < int(shown.controls.size()); ++i)
        view.pose.controls[i] = withinControlRange(i, shown.controls[i]);
}
