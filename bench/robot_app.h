// The real application, started the way robot/main.cpp starts it, for the
// benchmarks that measure the modeler itself, and the names of its qualities.
#pragma once

#include "app/control_record.h"
#include "draw/draw_settings.h"
#include "robot/heap_tuning.h"

class ModelerWindows;
class ModelerView;

// main's work before Run: the control table and Init with `factory`.
ModelerWindows* initRobotApplication(ModelFactory factory);

// Shows the windows as Run does, without entering the event loop, and
// returns once the view is mapped and has drawn its first frame.
void showRobotWindows(ModelerWindows* windows);

// Lets the toolkit handle what is pending, for up to `seconds`.
void settle(double seconds);

// The four View menu qualities under the names the benchmarks use, the
// menu's label being the name followed by " Quality".
struct QualityName {
    Quality quality;
    const char* name;
};
const QualityName QUALITIES[] = {{HIGH, "High"}, {MEDIUM, "Medium"}, {LOW, "Low"}, {POOR, "Poor"}};
