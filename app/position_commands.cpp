// The File menu's position commands on a chosen path: the camera and
// every control value to and from a position file. The file format itself
// lives in position_file.cpp, which needs no toolkit.
#include <FL/fl_ask.H>

#include <istream>
#include <iostream>
#include <vector>

#include "app/file_input_buffer.h"
#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/position_file.h"
#include "export/regular_file.h"
#include "viewing/modeler_view.h"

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
    PositionFile file;
    bool read = false;
    if (FILE* input = openFileForReading(path)) {
        FileInputBuffer buffer(input);
        std::istream in(&buffer);
        // A read that failed partway is no end of the file: nothing of
        // it is applied.
        read = readPositionFile(in, app->GetNumControls(), file) && !buffer.readFailed();
    }
    if (!read) {
        std::cerr << POSITION_READ_ERROR << path << std::endl;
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

bool ModelerWindows::openPositionFile(const char* path)
{
    if (openPositionFileFrom(path))
        return true;
    // Started from a desktop menu, the program has no terminal to show
    // standard error in.
    fl_alert("%s%s", POSITION_READ_ERROR, path);
    return false;
}
