// The floor the robot's frame is measured against: the robot's whole frame
// at rest (all controls 0, default camera) issued by a bare loop of the
// same GLU and immediate-mode calls, with none of the modeler's code: no
// draw settings, no control reads, no joint or sphere captures. Same
// transforms, same 8 trunk triangles, the material sent once, and a fresh
// GLU quadric per surface, as the modeler draws.
#pragma once

// Slices and stacks of every curved surface at each quality.
const int HIGH_DIVISIONS = 32;
const int MEDIUM_DIVISIONS = 20;
const int LOW_DIVISIONS = 12;
const int POOR_DIVISIONS = 8;

// The divisions of "High", "Medium", "Low" or "Poor"; 0 for another name.
int divisionsNamed(const char* quality);

// One frame into the current context: viewport, perspective, default
// camera, clear, lights, then the body. The enables a new context needs are
// made only when firstFrame is set, like the modeler's view.
void drawFloorFrame(int width, int height, int divisions, bool firstFrame);
