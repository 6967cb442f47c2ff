#include "bench/floor_window.h"

#include "bench/floor_scene.h"

void FloorWindow::draw()
{
    drawFloorFrame(w(), h(), divisions, !valid());
}
