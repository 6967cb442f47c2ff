// The outcome of writing a file, and the alert text a user sees for it.
#pragma once

// WRITE_FAILED: nothing reached the file, which is as it was (a stream,
// such as a pipe or a device, may have taken part of it). WRITTEN_IN_PART:
// a file written in place failed midway and holds part of the new content.
// DRAW_FAILED: the picture could not be drawn, and no file was touched.
enum SaveResult { SAVED, OPEN_FAILED, WRITE_FAILED, WRITTEN_IN_PART, DRAW_FAILED };

// "Error opening file.", "Error writing file.", "Error drawing the
// picture.", or null for SAVED.
const char* saveErrorMessage(SaveResult result);
