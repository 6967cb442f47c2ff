// Saving a file without ever costing the old one. A save writes a
// temporary file beside the target, flushes and syncs it, and renames it
// over the target only when every byte reached the disk; on any failure
// the temporary goes and the target stays byte for byte as it was. A
// killed save leaves at worst a hidden temporary (".name.XXXXXXXX") beside
// an untouched target.
//
// Only a regular file or a new name is saved this way. A FIFO, a
// directory, a socket or any other device is refused at once, since
// opening or writing one can wait for another process forever; /dev/null
// and /dev/full alone are written directly, as a file that swallows
// everything and one on a full disk.
//
// A symbolic link is saved through: the temporary goes beside the file the
// link leads to, that file is replaced and the link stays a link. A
// target the user may not write, or whose folder takes no new file, is
// refused before anything is written.
#pragma once

#include <cstdio>
#include <string>

#include "export/save_result.h"

// A save in progress: the stream being written and where it goes.
struct FileSave {
    FILE* file = nullptr;      // null when the save could not start
    std::string target;        // the path the user named
    std::string temporary;     // the file written beside the target; empty when the target itself is written (a device)
};

// Starts a save of `path` (mode "w" or "wb" as for fopen): a temporary file
// in the target's folder. file is null when the target is refused (a FIFO,
// directory, socket or other device) or the temporary cannot be made.
FileSave beginFileSave(const char* path, const char* mode);

// Flushes, fsyncs and closes the temporary and renames it over the target,
// keeping the target's permissions; SAVED, or WRITE_FAILED with the
// temporary removed and the old target byte for byte as it was.
// OPEN_FAILED for a save that never started.
SaveResult finishFileSave(FileSave& save);

// Gives up a started save: the temporary is removed, the target untouched.
void abandonFileSave(FileSave& save);
