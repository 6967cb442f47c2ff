// Opening the files that the File commands read, without ever blocking in
// open(). Only a regular file is taken: a FIFO, a directory, a device or a
// socket is refused at once, since opening or reading one can wait for
// another process forever. Saves go through file_save.h.
#pragma once

#include <sys/stat.h>

#include <cstdio>

// Like fopen(path, "r"), for a regular file only.
FILE* openFileForReading(const char* path);

// True for /dev/null and /dev/full, the two devices a save may write: they
// never block and keep no data.
bool isNullOrFullDevice(const struct stat& status);
