// Saving a file without ever costing the old one what it was. Three ways:
//
// - Replaced: a temporary beside the target (export/save_temporary.h) is
//   written, flushed and synced, given the old file's permissions and
//   extended attributes (its access control list among them), and renamed
//   over the target; the folder is synced after. Taken for a new file and
//   for an existing one only where the temporary then carries everything
//   the old file had: this user's own file, of the group the temporary
//   gets, with one name, whose attributes could all be copied. The save is
//   atomic: a failed or killed one leaves the old file byte for byte.
// - In place: every other existing regular file (another user's, one with
//   other hard links, one whose attributes cannot be copied, one that
//   cannot be renamed over as in a sticky folder or a file mounted in its
//   place) keeps its inode, owner and attributes. The new content is made
//   whole in memory first and room for it reserved in the file (where the
//   file system reserves none, by growing the file past its old bytes
//   first), so a full disk fails before a byte changes; a crash midway can
//   leave it in part.
// - Through a stream: /dev/stdout, /dev/stderr, /proc/self/fd/N and any
//   name that leads to a file this process holds open for writing are
//   written through that descriptor, where a redirection put them (an
//   appending one keeps what it held); /dev/null and /dev/full are written
//   as they are. Other devices, FIFOs, sockets and folders are refused at
//   once, since opening or writing one can wait for another process.
//
// A symbolic link is saved through: the file it leads to is saved and the
// link stays a link. The save puts its file where the file it checked at
// the start was, whatever the link leads to by then, and fails, with the
// target as it was, when that file was replaced or made meanwhile. A file the user may not write is refused before
// anything is written. No way ever changes a file's owner. A save also
// removes the temporaries of its target that killed saves left behind.
#pragma once

#include <sys/types.h>

#include <cerrno>

#include <cstdio>
#include <string>

#include "export/save_result.h"

enum class SaveWay { REPLACED, IN_PLACE, STREAM };

// A save in progress: the stream being written and where it goes.
struct FileSave {
    FILE* file = nullptr;      // null when the save could not start
    std::string target;        // the path the user named
    std::string temporary;     // the file written beside the target, while it exists
    SaveWay way = SaveWay::REPLACED;
    int existing = -1;         // the old file open for writing, for a save in place
    std::string checked;       // the file behind the target's links, as the start found it
    bool checkedExisted = false;
    dev_t checkedDevice = 0;   // ...and which file it was, when it existed
    ino_t checkedInode = 0;
};

// errno for a save whose target was replaced or made by another program
// while the save wrote.
const int TARGET_CHANGED = ESTALE;

// Starts a save of `path` (mode "w" or "wb" as for fopen). file is null,
// with errno telling why, when the target is refused or cannot be written.
FileSave beginFileSave(const char* path, const char* mode);

// Puts what was written in the target's place (see above): SAVED,
// WRITE_FAILED with the target as it was, or WRITTEN_IN_PART for a save in
// place that failed midway; errno tells why. OPEN_FAILED for a save that
// never started.
SaveResult finishFileSave(FileSave& save);

// Gives up a started save: the temporary is removed, the target untouched.
void abandonFileSave(FileSave& save);
