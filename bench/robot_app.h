// What the benchmarks that measure the modeler itself do with its windows
// after initRobotModeler, the program's own start-up; the names of its
// qualities and the sizes they are measured at.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>

#include <string>

#include "app/modeler_windows.h"
#include "batch/option_values.h"
#include "batch/heap_tuning.h"
#include "bench/child_process.h"
#include "draw/draw_settings.h"
#include "app/robot_modeler.h"
#include "viewing/modeler_view.h"

// Lets the toolkit handle what is pending, for up to `seconds`.
inline void settle(double seconds)
{
    double end = monotonicSeconds() + seconds;
    for (double now = monotonicSeconds(); now < end; now = monotonicSeconds())
        Fl::wait(end - now);
}

// Shows the windows as Run does, without entering the event loop, and
// returns once the view has drawn its first frame (the toolkit then marks
// it valid), or after ten seconds.
inline void showRobotWindows(ModelerWindows* windows)
{
    Fl::visual(FL_DOUBLE);
    windows->show();
    for (double end = monotonicSeconds() + 10.0; !windows->view()->valid() && monotonicSeconds() < end;)
        Fl::wait(0.05);
    settle(0.1);
}

// Picks "View/NAME Quality" as a user would; false when there is none.
inline bool pickQuality(ModelerWindows* windows, const std::string& name)
{
    const Fl_Menu_Item* item = windows->menuBar()->find_item(("View/" + name + " Quality").c_str());
    if (item)
        windows->menuBar()->picked(item);
    return item != nullptr;
}

struct QualityName {
    Quality quality;
    const char* name;  // the menu's label less " Quality"
};
const QualityName QUALITIES[] = {{HIGH, "High"}, {MEDIUM, "Medium"}, {LOW, "Low"}, {POOR, "Poor"}};

inline const QualityName* findQuality(const std::string& name)
{
    for (const QualityName& quality : QUALITIES)
        if (name == quality.name)
            return &quality;
    return nullptr;
}

struct ViewSize {
    int width;
    int height;
};
const ViewSize FRAME_SIZES[] = {{340, 296}, {1920, 1080}};  // the Model window's own, and a large one

inline std::string sizeText(ViewSize size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// WIDTHxHEIGHT as the command line reads its --size.
inline bool readSize(const char* text, ViewSize& size)
{
    return readSize(text, size.width, size.height) && size.width > 0 && size.height > 0;
}

// The pose the command line's figures draw.
inline std::string examplePose()
{
    return std::string(MODELER_SOURCE_DIR) + "/examples/wave.pos";
}
