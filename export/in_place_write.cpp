#include "export/in_place_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

const size_t COPY_CHUNK = 1 << 20;

// Room for `size` bytes from the start of the file, the old content kept.
// A file system that cannot reserve room is written all the same, as any
// editor writes it; one that can but has no room refuses here.
bool reserveRoom(int target, long long size)
{
    struct stat before;
    if (fstat(target, &before) != 0)
        return false;
    if (size == 0 || fallocate(target, 0, 0, size) == 0)
        return true;
    if (errno == EOPNOTSUPP || errno == ENOSYS)
        return true;
    // A reservation that failed midway may have grown the file.
    const int error = errno;
    struct stat after;
    const bool grown = fstat(target, &after) == 0 && after.st_size != before.st_size;
    if (grown && ftruncate(target, before.st_size) != 0) {
        // Shrinking it back is all there is to try; the save fails either way.
    }
    errno = error;
    return false;
}

bool copyAll(int target, int content, long long size)
{
    std::vector<char> chunk(COPY_CHUNK);
    for (long long done = 0; done < size;) {
        const ssize_t got = pread(content, chunk.data(), chunk.size(), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO;
            return false;
        }
        for (ssize_t put = 0; put < got;) {
            const ssize_t wrote = pwrite(target, chunk.data() + put, size_t(got - put), done + put);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0) {
                if (wrote == 0)
                    errno = ENOSPC;
                return false;
            }
            put += wrote;
        }
        done += got;
    }
    return true;
}

}  // namespace

SaveResult writeInPlace(int target, int content, long long size)
{
    if (!reserveRoom(target, size))
        return WRITE_FAILED;
    if (!copyAll(target, content, size) || ftruncate(target, size) != 0 || fsync(target) != 0)
        return WRITTEN_IN_PART;
    return SAVED;
}
