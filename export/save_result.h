// The outcome of writing a file, and the alert text a user sees for it.
#pragma once

#include <cstdio>

enum SaveResult { SAVED, OPEN_FAILED, WRITE_FAILED };

// "Error opening file.", "Error writing file.", or null for SAVED.
const char* saveErrorMessage(SaveResult result);

// Closes `file` and tells whether everything written reached the file:
// the stream's error state and the result of closing it.
SaveResult closeWrittenFile(FILE* file);
