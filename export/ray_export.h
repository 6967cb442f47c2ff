// The ray-tracer export of a model view: one direct draw of the view with
// the scene file open, so each primitive writes its block instead.
#pragma once

#include "export/frame_source.h"
#include "export/save_result.h"

// Writes the scene `frame` draws now to `path`; the scene file's warning
// goes to standard error first.
SaveResult exportRayFile(const FrameSource& frame, const char* path);
