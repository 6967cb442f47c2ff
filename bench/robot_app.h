// What the benchmarks that measure the modeler itself do with its windows
// after initRobotModeler, the program's own start-up, and the names of its
// qualities.
#pragma once

#include <string>

#include "draw/draw_settings.h"
#include "batch/heap_tuning.h"
#include "robot/robot_modeler.h"

class ModelerWindows;
class ModelerView;

// Shows the windows as Run does, without entering the event loop, and
// returns once the view is mapped and has drawn its first frame.
void showRobotWindows(ModelerWindows* windows);

// Picks "View/NAME Quality" in the menu, as a user would; false when the
// menu has no such item.
bool pickQuality(ModelerWindows* windows, const std::string& name);

// Lets the toolkit handle what is pending, for up to `seconds`.
void settle(double seconds);

// The four View menu qualities under the names the benchmarks use, the
// menu's label being the name followed by " Quality".
struct QualityName {
    Quality quality;
    const char* name;
};
const QualityName QUALITIES[] = {{HIGH, "High"}, {MEDIUM, "Medium"}, {LOW, "Low"}, {POOR, "Poor"}};
