// The real application as the program starts it, with the robot's control
// table, but without entering the event loop. The application is made once
// per process, so a test program calls initRobotApplication once.
#pragma once

#include "app/modeler_application.h"

class ModelerWindows;

// Fills the robot's controls and initialises the application with them and
// a view from `factory`; the windows are made but not shown yet, so a test
// can place them first.
ModelerWindows* initRobotApplication(ModelFactory factory);

// Shows both windows, the model window last and on top, and lets the
// toolkit map them and the view.
void showApplication(ModelerWindows* windows);

// initRobotApplication, then showApplication.
ModelerWindows* startRobotApplication(ModelFactory factory);
