// Writing new content into an existing file itself, for the saves that may
// not replace it: a file with other hard links, one of another owner, one
// whose attributes a replacement cannot carry, or one that cannot be
// renamed over (a sticky folder, a file mounted in its place).
#pragma once

#include "export/save_result.h"

// Copies the `size` bytes of `content` (read from its start) over the
// file open for writing at `target`, cuts it to that length and syncs it.
// The room is reserved first, so a disk too full for the new content
// fails before a byte changes: WRITE_FAILED with the file as it was.
// Where the file system reserves none (ext2, vfat), the file is first
// grown to the new size past its old bytes and shrunk back if that fails;
// a file with holes there is then refused before a byte changes.
// WRITTEN_IN_PART when the writing itself failed midway. errno tells why.
SaveResult writeInPlace(int target, int content, long long size);
