#include "export/file_save.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "export/in_place_write.h"
#include "export/kept_attributes.h"
#include "export/live_saves.h"
#include "export/own_descriptor.h"
#include "export/path_parts.h"
#include "export/regular_file.h"
#include "export/save_temporary.h"

namespace {

const mode_t NEW_FILE_PERMISSIONS = 0666;  // less the umask, as fopen makes them

// Clears O_NONBLOCK, which only kept open() itself from waiting.
void blockingAgain(int fd)
{
    const int statusFlags = fcntl(fd, F_GETFL);
    if (statusFlags != -1)
        fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK);
}

// A stream on `fd`, which the stream then owns; null (and fd closed) when
// none can be made.
FILE* streamOn(int fd, const char* mode)
{
    if (fd < 0)
        return nullptr;
    FILE* file = fdopen(fd, mode);
    if (file == nullptr) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return file;
}

FileSave throughDescriptor(FileSave save, int fd, const char* mode)
{
    save.way = SaveWay::STREAM;
    save.file = streamOn(fcntl(fd, F_DUPFD_CLOEXEC, 0), mode);
    return save;
}

// The save writes the device itself: nothing there to keep.
FileSave openDevice(FileSave save, const char* mode)
{
    save.way = SaveWay::STREAM;
    // Opened without blocking and checked on what was opened, so the path
    // cannot be swapped for a FIFO between the look and the open.
    const int fd = open(save.target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return save;
    struct stat status;
    if (fstat(fd, &status) != 0 || !isNullOrFullDevice(status)) {
        close(fd);
        errno = ENODEV;
        return save;
    }
    blockingAgain(fd);
    save.file = streamOn(fd, mode);
    return save;
}

// The old file open for writing, checked to be the regular file looked at:
// -1, with errno, when the user may not write it.
int openExisting(const std::string& path, const struct stat& looked)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_dev != looked.st_dev ||
        status.st_ino != looked.st_ino) {
        close(fd);
        errno = EAGAIN;
        return -1;
    }
    blockingAgain(fd);
    return fd;
}

void removeTemporary(FileSave& save)
{
    if (save.temporary.empty())
        return;
    const int error = errno;
    unlink(save.temporary.c_str());
    forgetLiveTemporary(save.temporary);
    save.temporary.clear();
    errno = error;
}

// A temporary that replaces the old file `old` (open at save.existing)
// carrying all it had; false, with nothing left behind, where it cannot.
bool startReplacing(FileSave& save, const std::string& file, const struct stat& old,
                    const char* mode)
{
    // A new name leaves the owner to whoever saves and keeps no other name
    // of the file, so those must already match.
    if (old.st_nlink != 1 || old.st_uid != geteuid())
        return false;
    const int fd = createSaveTemporary(file, S_IRUSR | S_IWUSR, save.temporary);
    if (fd < 0)
        return false;
    struct stat made;
    if (fstat(fd, &made) != 0 || made.st_gid != old.st_gid ||
        !giveAttributesOf(save.existing, old, fd)) {
        close(fd);
        removeTemporary(save);
        return false;
    }
    save.file = streamOn(fd, mode);
    if (save.file == nullptr)
        removeTemporary(save);
    return save.file != nullptr;
}

// The new content gathers in memory; only finishing writes the file.
void startInPlace(FileSave& save, const char* mode)
{
    save.way = SaveWay::IN_PLACE;
    save.file = streamOn(memfd_create("modeler-save", MFD_CLOEXEC), mode);
}

// Whether the file the save checked is still there as it was: the same
// file, or still no file for a new one.
bool stillAsChecked(const FileSave& save)
{
    struct stat status;
    if (lstat(save.checked.c_str(), &status) != 0)
        return errno == ENOENT && !save.checkedExisted;
    return save.checkedExisted && status.st_dev == save.checkedDevice &&
           status.st_ino == save.checkedInode;
}

// Renames the temporary onto the file checked; a new file is never put
// over one that appeared meanwhile.
int renameOntoChecked(const FileSave& save)
{
    if (!save.checkedExisted) {
        const int renamed = renameat2(AT_FDCWD, save.temporary.c_str(), AT_FDCWD,
                                      save.checked.c_str(), RENAME_NOREPLACE);
        if (renamed == 0 || (errno != EINVAL && errno != ENOSYS)) {
            if (renamed != 0 && errno == EEXIST)
                errno = TARGET_CHANGED;
            return renamed;
        }
    }
    // A file system that takes no flags: looked at just before.
    if (!stillAsChecked(save)) {
        errno = TARGET_CHANGED;
        return -1;
    }
    return rename(save.temporary.c_str(), save.checked.c_str());
}

// Makes the rename itself survive a crash; a folder that cannot be synced
// still has the new file, so nothing fails here.
void syncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

long long sizeOf(int fd)
{
    struct stat status;
    return fstat(fd, &status) == 0 ? status.st_size : 0;
}

// Renames the synced temporary at `content` over the target. Where the
// rename is refused though the old file can be written (a sticky folder, a
// file mounted in its place, another file system), the content is written
// into it in place instead.
SaveResult replaceTarget(FileSave& save, int content)
{
    if (renameOntoChecked(save) == 0) {
        forgetLiveTemporary(save.temporary);
        save.temporary.clear();
        syncFolder(folderOf(save.checked));
        return SAVED;
    }
    if (errno == TARGET_CHANGED)
        return WRITE_FAILED;
    const bool refused = errno == EPERM || errno == EBUSY || errno == EXDEV || errno == EACCES;
    if (!refused || save.existing < 0)
        return WRITE_FAILED;
    return writeInPlace(save.existing, content, sizeOf(content));
}

// Puts the flushed content of `file` where the save's way says.
SaveResult putInPlace(FileSave& save, FILE* file)
{
    const int content = fileno(file);
    switch (save.way) {
    case SaveWay::STREAM:
        return SAVED;
    case SaveWay::IN_PLACE:
        return writeInPlace(save.existing, content, sizeOf(content));
    case SaveWay::REPLACED:
        if (fsync(content) != 0)
            return WRITE_FAILED;
        return replaceTarget(save, content);
    }
    return WRITE_FAILED;
}

void closeExisting(FileSave& save)
{
    if (save.existing < 0)
        return;
    const int error = errno;
    close(save.existing);
    save.existing = -1;
    errno = error;
}

}  // namespace

FileSave beginFileSave(const char* path, const char* mode)
{
    FileSave save;
    if (path == nullptr || *path == '\0') {
        errno = ENOENT;
        return save;
    }
    save.target = path;

    const int own = ownDescriptorNamedBy(path);
    if (own == DESCRIPTOR_NOT_OPEN) {
        errno = EBADF;
        return save;
    }
    if (own >= 0)
        return throughDescriptor(save, own, mode);

    struct stat status;
    const bool exists = stat(path, &status) == 0;
    if (!exists && errno != ENOENT)
        return save;
    if (exists && isNullOrFullDevice(status))
        return openDevice(save, mode);
    if (exists && !S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : ENODEV;
        return save;
    }

    const std::string file = fileBehindLinks(path);
    if (file.empty() || nameOf(file).empty()) {
        errno = file.empty() ? ELOOP : EISDIR;
        return save;
    }
    removeStaleTemporaries(file);
    save.checked = file;
    save.checkedExisted = exists;
    save.checkedDevice = exists ? status.st_dev : 0;
    save.checkedInode = exists ? status.st_ino : 0;
    if (!exists) {
        const int fd = createSaveTemporary(file, NEW_FILE_PERMISSIONS, save.temporary);
        save.file = streamOn(fd, mode);
        if (save.file == nullptr)
            removeTemporary(save);
        return save;
    }

    save.existing = openExisting(path, status);
    if (save.existing < 0)
        return save;
    if (!startReplacing(save, file, status, mode))
        startInPlace(save, mode);
    if (save.file == nullptr)
        closeExisting(save);
    return save;
}

SaveResult finishFileSave(FileSave& save)
{
    if (save.file == nullptr)
        return OPEN_FAILED;
    FILE* file = save.file;
    save.file = nullptr;

    // Buffered output reaches the file only when flushed, so a full disk
    // often shows first here or in the sync, not in the earlier writes.
    SaveResult result = WRITE_FAILED;
    if (ferror(file) != 0) {
        // errno still tells what the failed write met, a full disk say.
        if (errno == 0)
            errno = EIO;
    } else if (fflush(file) == 0)
        result = putInPlace(save, file);
    const int error = errno;
    if (fclose(file) != 0 && result == SAVED)
        result = WRITE_FAILED;
    else
        errno = error;
    removeTemporary(save);
    closeExisting(save);
    return result;
}

void abandonFileSave(FileSave& save)
{
    if (save.file != nullptr)
        fclose(save.file);
    save.file = nullptr;
    removeTemporary(save);
    closeExisting(save);
}
