#include "bench/floor_window.h"

#include "bench/floor_scene.h"

void FloorWindow::draw()
{
    ++draws;
    drawFloorFrame(w(), h(), divisions, !valid());
}
