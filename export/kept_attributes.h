// What a replacement must carry over from the file it replaces besides
// its content: the permissions and every extended attribute, the access
// control list among them (the kernel keeps it as the attribute
// system.posix_acl_access).
#pragma once

#include <sys/stat.h>

// Gives the file open at `replacement` the permissions of `old` and the
// extended attributes of the file open at `original`, and drops any it
// took from its folder that the original has not. True only when the
// replacement then holds exactly what the original holds; false when an
// attribute cannot be read, removed or set (one only root may set, or one
// of a security module), in which case the original must be written in
// place instead.
bool giveAttributesOf(int original, const struct stat& old, int replacement);
