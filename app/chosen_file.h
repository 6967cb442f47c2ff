// Choose-then-open and choose-then-save: the one way a menu row asks its
// chooser for a path and then does its work on it. Every chooser so
// refuses a HOME it cannot take, does nothing when cancelled, and reports
// a failed save the same way: the message, then the file and why.
#pragma once

#include <functional>
#include <string>

#include "export/save_result.h"

class KeptChooser;
class Reporter;

// The toolkit's chooser overruns a buffer with a very long HOME; such an
// environment gets a report instead of a chooser, and this is false.
bool chooserCanOpen(Reporter& reporter);

// A saved file needs no word; a failed save to `path` is reported: the
// message, then the file and why, as the command line says it. `error` is
// the errno the save left; a non-empty `why` says it instead.
void reportSaveResult(const char* path, SaveResult result, int error, Reporter& reporter,
                      const std::string& why = "");

// Shows `chooser` (opening in `folder` this time, when one is given) and
// hands the path chosen to `open`. False when the chooser was cancelled or
// refused, or `open` was.
bool openChosenFile(KeptChooser& chooser, Reporter& reporter,
                    const std::function<bool(const char* path)>& open, const char* folder = nullptr);

// A save's work on a chosen path. It may set `why` to the reason a failure
// is reported with, where errno does not say it (a picture OpenGL could
// not draw).
using SaveToPath = std::function<SaveResult(const char* path, std::string& why)>;

// Shows `chooser`, saves to the path chosen with `save` and reports a
// failure. True when the file was saved: not when the chooser was
// cancelled or refused, nor when the save failed.
bool saveChosenFile(KeptChooser& chooser, Reporter& reporter, const SaveToPath& save);
