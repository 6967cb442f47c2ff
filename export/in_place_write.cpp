#include "export/in_place_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "export/live_saves.h"

namespace {

const size_t COPY_CHUNK = 1 << 20;

// Copies bytes `from` to `to` of `content` to the same places in `target`.
bool copyRange(int target, int content, long long from, long long to)
{
    std::vector<char> chunk(COPY_CHUNK);
    for (long long done = from; done < to;) {
        const long long wanted = std::min<long long>(to - done, (long long)chunk.size());
        const ssize_t got = pread(content, chunk.data(), size_t(wanted), done);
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

// Puts the file back to `size` bytes after growing it failed; the save
// fails either way, with the error that made it fail.
void shrinkBack(int target, long long size)
{
    const int error = errno;
    if (ftruncate(target, size) != 0) {
        // Nothing more to try: the old bytes were never touched.
    }
    errno = error;
}

// True when the first `size` bytes of the file are all written blocks, so
// that writing over them needs no room: a hole would take a new block.
// (ext2 answers SEEK_HOLE with no hole at all, so the blocks the file
// holds are counted too: fewer than its bytes need is a hole for certain.)
bool overwritesWithoutRoom(int target, long long size)
{
    struct stat status;
    if (size == 0)
        return true;
    if (fstat(target, &status) != 0 || (long long)status.st_blocks * 512 < size)
        return false;
    const off_t hole = lseek(target, 0, SEEK_HOLE);
    return hole < 0 || hole >= size;
}

// A file system that reserves no room (ext2, vfat): the file is grown to
// the new size with the new content's tail, past the old bytes, and synced,
// so a full disk fails while the old content is still all there; writing
// over the old bytes then takes no room. A file with holes in the part
// written over is refused as it is.
bool growFirst(int target, int content, long long oldSize, long long size)
{
    if (!overwritesWithoutRoom(target, size < oldSize ? size : oldSize)) {
        errno = EOPNOTSUPP;
        return false;
    }
    if (size <= oldSize)
        return true;
    if (!copyRange(target, content, oldSize, size) || fsync(target) != 0) {
        shrinkBack(target, oldSize);
        return false;
    }
    return true;
}

// Room for `size` bytes from the start of the file, the old content kept.
// Where it was made by writing the new content's tail, `tailWritten` is
// set to where that tail starts.
bool reserveRoom(int target, int content, long long size, long long& tailWritten)
{
    struct stat before;
    if (fstat(target, &before) != 0)
        return false;
    if (size == 0 || fallocate(target, 0, 0, size) == 0)
        return true;
    if (errno == EOPNOTSUPP || errno == ENOSYS) {
        if (!growFirst(target, content, before.st_size, size))
            return false;
        tailWritten = before.st_size < size ? before.st_size : size;
        return true;
    }
    // A reservation that failed midway may have grown the file.
    struct stat after;
    if (fstat(target, &after) == 0 && after.st_size != before.st_size)
        shrinkBack(target, before.st_size);
    return false;
}

SaveResult writeInPlaceNow(int target, int content, long long size)
{
    long long tailWritten = size;  // the new content from here on is in place
    if (!reserveRoom(target, content, size, tailWritten))
        return WRITE_FAILED;
    if (!copyRange(target, content, 0, tailWritten) || ftruncate(target, size) != 0 ||
        fsync(target) != 0)
        return WRITTEN_IN_PART;
    return SAVED;
}

}  // namespace

SaveResult writeInPlace(int target, int content, long long size)
{
    beginWritingInPlace();
    const SaveResult result = writeInPlaceNow(target, content, size);
    endWritingInPlace();
    return result;
}
