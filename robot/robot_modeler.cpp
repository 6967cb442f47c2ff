#include "robot/robot_modeler.h"

#include <cstdlib>
#include <iostream>

#include "app/display_name.h"
#include "app/modeler_application.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"

ModelerWindows* initRobotModeler(ModelFactory factory)
{
    fillRobotControls();
    ModelerApplication* app = ModelerApplication::Instance();
    app->Init(factory, controls, NUM_CONTROLS);
    return app->windows;
}

int runRobotModeler()
{
    // The toolkit opens the display while the windows are built, so the
    // name is looked at before.
    const char* display = std::getenv("DISPLAY");
    if (!displayScreenIsSafe(display)) {
        std::cerr << CANT_OPEN_DISPLAY << display << std::endl;
        return CANT_OPEN_DISPLAY_STATUS;
    }
    initRobotModeler(createRobotView);
    int result = ModelerApplication::Instance()->Run();
    delete ModelerApplication::Instance();
    return result;
}
