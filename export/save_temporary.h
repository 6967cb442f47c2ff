// The hidden temporary a save writes beside its target before renaming it
// over: ".NAME.PID-PLACE-XXXXXXXX", the saving process's id, where that id
// means one process (the host, its boot and the pid namespace, as eight
// hex digits) and eight random letters, so that a temporary left by a
// killed save can be told from one a running save is still writing.
#pragma once

#include <sys/types.h>

#include <string>

// Creates a new temporary, open for reading and writing, beside `file`
// (which may not exist yet) with `permissions`; -1 when the folder takes
// none. Its name goes to `temporary`.
int createSaveTemporary(const std::string& file, mode_t permissions, std::string& temporary);

// Removes the temporaries beside `file` that this user's saves of it left
// when their process was killed: those of this host, boot and pid
// namespace whose process no longer runs.
void removeStaleTemporaries(const std::string& file);
