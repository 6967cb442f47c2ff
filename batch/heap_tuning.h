// The glibc heap settings the program makes before anything allocates.
#pragma once

// Software OpenGL allocates and frees large buffers every frame. Left to
// itself glibc hands them back to the kernel and faults them in again each
// time, which doubles the frame time; this keeps them in the heap.
void keepFreedMemoryInHeap();
