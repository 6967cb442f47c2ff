/*
 * Maps each save outcome to its alert text; both write failures share one message, and SAVED gives
 * null.
 */
#include "export/save_result.h"

const char* saveErrorMessage(SaveResult result)
{
    switch (result) {
    case SAVED:
        return nullptr;
    case OPEN_FAILED:
        return "Error opening file.";
    case WRITE_FAILED:
    case WRITTEN_IN_PART:
        return "Error writing file.";
    case DRAW_FAILED:
        return "Error drawing the picture.";
    }
    return nullptr;
}
