/*
 * Reserves a uniquely named file for each object and rewrites it whole on every write.
 */
#include "temp_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

TempFile::TempFile(const char* role)
{
    const char* directory = getenv("TMPDIR");
    path_ = std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") + "/modeler_fuzz_"
        + role + "_XXXXXX";
    // mkstemp replaces the X's inside path_ itself, which from then on holds the real name.
    int fd = mkstemp(&path_[0]);
    if (fd < 0) {
        perror(path_.c_str());
        abort();
    }
    close(fd);
}

TempFile::~TempFile()
{
    unlink(path_.c_str());
}

void TempFile::write(const uint8_t* data, size_t size) const
{
    FILE* file = fopen(path_.c_str(), "wb");
    bool written = file != nullptr && fwrite(data, 1, size, file) == size;
    // fclose flushes what is still buffered, so a full disk may show only here.
    if (file == nullptr || fclose(file) != 0 || !written) {
        perror(path_.c_str());
        abort();
    }
}
