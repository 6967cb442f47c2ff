#include "robot/robot_modeler.h"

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
    initRobotModeler(createRobotView);
    int result = ModelerApplication::Instance()->Run();
    delete ModelerApplication::Instance();
    return result;
}
