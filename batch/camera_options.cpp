/*
 * Changes the view's camera in place, each option given building on what the pose file and earlier
 * options left.
 */
#include "batch/camera_options.h"

#include "batch/batch_view.h"

namespace {

const double RADIANS_PER_DEGREE = 3.141592653589793 / 180.0;

}  // namespace

bool applyCameraOptions(const Options& options, BatchView& view)
{
    Camera& camera = view.camera;
    if (options.camera.given) {
        const CameraOption& place = options.camera;
        // Degrees become radians here: 90 is passed on as about 1.571.
        camera.setAzimuth(float(place.azimuth * RADIANS_PER_DEGREE));
        camera.setElevation(float(place.elevation * RADIANS_PER_DEGREE));
        // The eye stands in front of the look-at point, as a new camera's.
        camera.setDolly(float(-place.distance));
        // With no look-at point given, the camera keeps its present one.
        if (place.lookAtGiven)
            camera.setLookAt(Vec3f(float(place.lookAt[0]), float(place.lookAt[1]), float(place.lookAt[2])));
    }
    if (options.viewGiven)
        applyViewPreset(camera, options.view);
    // Comes last because it measures the robot by drawing it through this camera.
    if (options.fit)
        return view.frameModel();
    return true;
}
