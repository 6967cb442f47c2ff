// Mesa's software renderer (llvmpipe) starts one rasterising thread per
// processor and waits on every one of them at each draw. Under an
// address-space limit (ulimit -v) the threads it cannot create are still
// waited for, and every draw, in the window or without one, hangs for ever
// with no message.
#pragma once

// Under an address-space limit keeps the renderer to the threads the limit
// holds beside the renderer itself, and to none where it holds none: the
// renderer then draws on the calling thread, which cannot hang. An
// LP_NUM_THREADS already set may ask for fewer, never for more. Called
// before anything starts OpenGL; changes nothing without a limit.
void fitRendererThreadsToMemoryLimit();

// The thread count for a limit of `limitBytes` on `processors` processors.
int rendererThreadsWithin(unsigned long long limitBytes, int processors);

// The thread count for LP_NUM_THREADS set to `asked` (null when unset)
// where `fit` threads fit: the smaller; `fit` for a text that is no count.
int rendererThreadsAsked(const char* asked, int fit);
