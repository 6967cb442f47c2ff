// The outcome of writing a file, and the alert text a user sees for it.
#pragma once

enum SaveResult { SAVED, OPEN_FAILED, WRITE_FAILED };

// "Error opening file.", "Error writing file.", or null for SAVED.
const char* saveErrorMessage(SaveResult result);
