// The outcome of writing a file, and the alert text a user sees for it.
#pragma once

// WRITE_FAILED: nothing reached the file, which is as it was (a stream,
// such as a pipe or a device, may have taken part of it). WRITTEN_IN_PART:
// a file written in place failed midway and holds part of the new content.
enum SaveResult { SAVED, OPEN_FAILED, WRITE_FAILED, WRITTEN_IN_PART };

// "Error opening file.", "Error writing file.", or null for SAVED.
const char* saveErrorMessage(SaveResult result);
