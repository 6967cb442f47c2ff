// The robot modeler's start-up: the robot's control table and the
// application made with it. The program, the test fixtures and the
// benchmarks all start the modeler through here.
#pragma once

#include "app/control_record.h"

class ModelerWindows;

// Fills the robot's controls and initialises the application with them and
// a view from `factory`; the windows are made but not shown yet.
ModelerWindows* initRobotModeler(ModelFactory factory);

// The whole program after its process set-up: initRobotModeler with the
// robot's own view, the event loop, and the application's end. Returns the
// exit code: 1, with "Can't open display: " and the name on standard error
// and nothing built, when DISPLAY names a screen the X library would take
// as negative (display_name.h).
int runRobotModeler();
