// The ray-tracer scene writer. While a scene file is open, the drawing
// primitives write one text block each instead of drawing.
#pragma once

#include <string>

#include "export/save_result.h"

// The warning every opening of a scene file gives, as Save Raytracer File
// prints it; the command line prints it once per run.
const char* const RAY_FILE_NOTICE = "Ray file format output is buggy (tamo)";

// Warns on standard error, then opens `path` and writes the header.
bool openRayFile(const char* path);

// The same without the warning.
bool beginRayFile(const char* path);

// Closes the open scene file, if any, and tells whether it was written whole.
SaveResult closeRayFile();

// Gives up the open scene file: its target stays as it was.
void abandonRayFile();

// The transform opening of a block, from the current model-view matrix.
void writeRayTransform();

// The material piece of a block, from the current diffuse colour.
void writeRayMaterial();

// True when `path` is a regular file holding a whole scene file as this
// writer writes one: the header, then blocks whose brackets all close,
// ending with a line's end.
bool isWholeRayFile(const std::string& path);
