// The glibc heap settings robot/main.cpp makes before anything allocates.
// Software OpenGL frees and reallocates large buffers every frame; without
// these a new process hands them back to the kernel each time and faults
// them in again.
#pragma once

void tuneAllocatorAsTheModeler();
