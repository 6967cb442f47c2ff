// Opening the files that the File commands save and read, without ever
// blocking in open(). Only a regular file is taken: a FIFO, a directory, a
// device or a socket is refused at once, since opening or reading one can
// wait for another process forever. Saves also take /dev/null and
// /dev/full, which answer at once and behave as a file that swallows
// everything or one on a full disk.
#pragma once

#include <cstdio>

// Like fopen(path, mode) for mode "w" or "w+b": creates or truncates the
// file. Null when the path cannot be opened or is not one of the files
// above; a refused file is left as it was.
FILE* openFileForSave(const char* path, const char* mode);

// Like fopen(path, "r"), for a regular file only.
FILE* openFileForReading(const char* path);
