// The File menu's position commands: the camera and every control value
// to and from a position file. The file format itself lives in
// position_file.cpp, which needs no toolkit.
#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

#include <fstream>
#include <iostream>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/position_file.h"
#include "viewing/modeler_view.h"

namespace {

const char* const POSITION_PATTERN = "*.pos";
// Standard error and the alert of a failed open say the same, then the name.
const char* const OPEN_ERROR = "Error: couldn't read position file ";
// The chooser's last argument asks for a relative name when non-zero.
const int ABSOLUTE_PATH = 0;

CameraPose poseOf(const Camera& camera)
{
    CameraPose pose;
    pose.elevation = camera.getElevation();
    pose.azimuth = camera.getAzimuth();
    pose.dolly = camera.getDolly();
    pose.twist = camera.getTwist();
    pose.lookAt = camera.getLookAt();
    return pose;
}

}  // namespace

SaveResult ModelerWindows::savePositionFileTo(const char* path)
{
    ModelerApplication* app = ModelerApplication::Instance();
    const int count = app->GetNumControls();
    std::vector<double> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = app->GetControlValue(i);
    return writePositionFile(path, poseOf(view->camera), values.data(), count);
}

bool ModelerWindows::openPositionFileFrom(const char* path)
{
    ModelerApplication* app = ModelerApplication::Instance();
    std::ifstream ifs(path);
    PositionFile file;
    if (!ifs || !readPositionFile(ifs, app->GetNumControls(), file)) {
        std::cerr << OPEN_ERROR << path << std::endl;
        return false;
    }

    // Each setter marks the camera changed; the elevation one also
    // normalises a negative angle.
    Camera& camera = view->camera;
    camera.setElevation(file.camera.elevation);
    camera.setAzimuth(file.camera.azimuth);
    camera.setDolly(file.camera.dolly);
    camera.setTwist(file.camera.twist);
    camera.setLookAt(file.camera.lookAt);
    for (int i = 0; i < app->GetNumControls(); ++i)
        if (file.named[i])
            app->SetControlValue(i, file.value[i]);
    view->redraw();
    endAction();
    return true;
}

void ModelerWindows::savePositionFile()
{
    const char* path = fl_file_chooser("Save .pos File", POSITION_PATTERN, nullptr, ABSOLUTE_PATH);
    if (path == nullptr)
        return;
    const char* message = saveErrorMessage(savePositionFileTo(path));
    if (message != nullptr)
        fl_alert("%s", message);
}

void ModelerWindows::openPositionFile()
{
    const char* path = fl_file_chooser("Open .pos File", POSITION_PATTERN, nullptr, ABSOLUTE_PATH);
    if (path == nullptr)
        return;
    // Started from a desktop menu, the program has no terminal to show
    // standard error in.
    if (!openPositionFileFrom(path))
        fl_alert("%s%s", OPEN_ERROR, path);
}
