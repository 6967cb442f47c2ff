// The ray-tracer scene writer. While a scene file is open, the drawing
// primitives write one text block each instead of drawing.
#pragma once

#include "export/save_result.h"

// Warns on standard error, then opens `path` and writes the header.
bool openRayFile(const char* path);

// Closes the open scene file, if any, and tells whether it was written whole.
SaveResult closeRayFile();

// The transform opening of a block, from the current model-view matrix.
void writeRayTransform();

// The material piece of a block, from the current diffuse colour.
void writeRayMaterial();
