#include "viewing/view_presets.h"

#include <cmath>
#include <cstring>

namespace {

// The camera's own single-precision angles (camera.cpp): a new camera's
// azimuth, pi, puts the eye on +z, before the robot's face.
const float PI = 3.1415927f;
const float HALF_PI = 1.5707964f;
const float THREE_HALVES_PI = 4.712389f;
// Straight above, the eye would look along the up vector and the view
// would be undefined; a thousandth of a radian short of it the robot still
// shows exactly from above to the eye.
const float TOP_ELEVATION = HALF_PI - 0.001f;

struct PresetRow {
    ViewPreset preset;
    const char* name;
    float azimuth;
    float elevation;
};

// The robot faces +z; its own left arm leaves on -x, its right on +x.
const PresetRow PRESETS[NUM_VIEW_PRESETS] = {
    {FRONT_VIEW, "front", PI, 0.0f},
    {BACK_VIEW, "back", 0.0f, 0.0f},
    {LEFT_VIEW, "left", HALF_PI, 0.0f},
    {RIGHT_VIEW, "right", THREE_HALVES_PI, 0.0f},
    // From the front's side, so the face is at the bottom of the view.
    {TOP_VIEW, "top", PI, TOP_ELEVATION},
};

}  // namespace

const char* presetName(ViewPreset preset)
{
    return PRESETS[preset].name;
}

bool presetNamed(const char* name, ViewPreset& preset)
{
    for (const PresetRow& row : PRESETS)
        if (std::strcmp(row.name, name) == 0) {
            preset = row.preset;
            return true;
        }
    return false;
}

void applyViewPreset(Camera& camera, ViewPreset preset)
{
    camera.setAzimuth(PRESETS[preset].azimuth);
    camera.setElevation(PRESETS[preset].elevation);
    camera.setTwist(0.0f);
    camera.setDolly(-std::fabs(camera.getDolly()));
}
