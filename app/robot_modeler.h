// The robot modeler's start-up: the robot's control table and the
// application made with it. The program, the test fixtures and the
// benchmarks all start the modeler through here.
#pragma once

#include "batch/command_line.h"
#include "robot/control_record.h"

class ModelerWindows;

// Fills the robot's controls and initialises the application with them and
// a view from `factory`; the windows are made but not shown yet. With
// `offScreen` nothing needs a display, and the windows are never shown.
ModelerWindows* initRobotModeler(ModelFactory factory, bool offScreen = false);

// The whole program after its process set-up: initRobotModeler with the
// robot's own view, the event loop, and the application's end. Returns the
// exit code: 1, with "Can't open display: " and the name on standard error
// and nothing built, when DISPLAY names a screen the X library would take
// as negative (display_name.h).
int runRobotModeler();

// The program as its arguments ask: a run without a window when they name
// a picture or a scene file to write (batch/batch_run.h), otherwise the
// windows, with the position file they name opened as Open Position File
// opens it.
int runRobotModeler(const Options& options);
