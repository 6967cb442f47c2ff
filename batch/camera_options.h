// The command line's camera options on the view, after the pose: --camera,
// then --view, then --fit, each as the window's own command does it.
#pragma once

#include "batch/options.h"

struct BatchView;

// The view must have its context current and the picture's size. False
// when --fit found nothing to frame.
bool applyCameraOptions(const Options& options, BatchView& view);
