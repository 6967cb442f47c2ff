#include "export/save_result.h"

const char* saveErrorMessage(SaveResult result)
{
    switch (result) {
    case SAVED:
        return nullptr;
    case OPEN_FAILED:
        return "Error opening file.";
    case WRITE_FAILED:
        return "Error writing file.";
    }
    return nullptr;
}

SaveResult closeWrittenFile(FILE* file)
{
    bool failed = ferror(file) != 0;
    // Buffered output is flushed only here, so a full disk shows up in
    // fclose, not in the earlier writes.
    if (fclose(file) != 0)
        failed = true;
    return failed ? WRITE_FAILED : SAVED;
}
