#include "export/file_save.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "export/regular_file.h"

namespace {

const mode_t NEW_FILE_PERMISSIONS = 0666;  // less the umask, as fopen makes them
const int MOST_LINKS_FOLLOWED = 40;        // as the kernel's own limit
// Room for the dot, the suffix and the random letters within a file name.
const size_t LONGEST_NAME_IN_TEMPORARY = NAME_MAX - 20;

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symbolic links at `path` ends in, which may not
// exist yet; empty for a loop or a link that cannot be read.
std::string fileBehindLinks(std::string path)
{
    for (int hops = 0; hops <= MOST_LINKS_FOLLOWED; ++hops) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        char link[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), link, sizeof link);
        if (length <= 0 || size_t(length) >= sizeof link)
            return "";
        const std::string leadsTo(link, size_t(length));
        path = leadsTo[0] == '/' ? leadsTo : folderOf(path) + "/" + leadsTo;
    }
    return "";
}

// The save writes the device itself: nothing there to keep.
FileSave openDevice(const char* path, const char* mode)
{
    FileSave save;
    save.target = path;
    // Opened without blocking and checked on what was opened, so the path
    // cannot be swapped for a FIFO between the look and the open.
    const int fd = open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return save;
    struct stat status;
    if (fstat(fd, &status) != 0 || !isNullOrFullDevice(status)) {
        close(fd);
        return save;
    }
    const int statusFlags = fcntl(fd, F_GETFL);
    if (statusFlags != -1)
        fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK);
    save.file = fdopen(fd, mode);
    if (save.file == nullptr)
        close(fd);
    return save;
}

// A new file of a name nobody has, hidden beside `file`: -1 when the
// folder takes none.
int createTemporary(const std::string& file, mode_t permissions, std::string& temporary)
{
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::string stem = folderOf(file) + "/." + nameOf(file).substr(0, LONGEST_NAME_IN_TEMPORARY) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[8];
        if (getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
            return -1;
        std::string name = stem;
        for (unsigned char r : random)
            name += LETTERS[r % (sizeof LETTERS - 1)];
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
        if (fd >= 0) {
            temporary = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Only root may give a file away; anyone may give it a group they belong
// to. Where neither is allowed the replacement is the user's, as when any
// editor saves another's file, and keeps the permissions all the same.
bool takeOwnerAndGroup(int fd, const struct stat& old)
{
    return fchown(fd, old.st_uid, old.st_gid) == 0 || fchown(fd, geteuid(), old.st_gid) == 0;
}

// Where the finished temporary goes: the file behind the target's links,
// provided it still lies in the folder the temporary was made in.
std::string renameTarget(const FileSave& save)
{
    const std::string file = fileBehindLinks(save.target);
    if (file.empty() || folderOf(file) != folderOf(save.temporary))
        return "";
    return file;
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

}  // namespace

FileSave beginFileSave(const char* path, const char* mode)
{
    FileSave save;
    if (path == nullptr || *path == '\0')
        return save;
    save.target = path;

    struct stat status;
    const bool exists = stat(path, &status) == 0;
    if (!exists && errno != ENOENT)
        return save;
    if (exists && isNullOrFullDevice(status))
        return openDevice(path, mode);
    if (exists && !S_ISREG(status.st_mode))
        return save;

    const std::string file = fileBehindLinks(path);
    if (file.empty() || nameOf(file).empty())
        return save;
    // A file the user may not write is not replaced, even in a folder
    // where the rename would be allowed.
    if (exists && access(file.c_str(), W_OK) != 0)
        return save;

    // A replacement starts private and takes the old file's owner and
    // permissions before any of its content is written; a new file gets
    // what fopen would give it.
    const int fd = createTemporary(file, exists ? S_IRUSR | S_IWUSR : NEW_FILE_PERMISSIONS, save.temporary);
    if (fd < 0)
        return save;
    if (exists) {
        if (status.st_uid != geteuid() || status.st_gid != getegid())
            takeOwnerAndGroup(fd, status);
        if (fchmod(fd, status.st_mode & 07777) != 0) {
            close(fd);
            unlink(save.temporary.c_str());
            save.temporary.clear();
            return save;
        }
    }
    save.file = fdopen(fd, mode);
    if (save.file == nullptr) {
        close(fd);
        unlink(save.temporary.c_str());
        save.temporary.clear();
    }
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
    bool failed = ferror(file) != 0 || fflush(file) != 0;
    if (!failed && !save.temporary.empty() && fsync(fileno(file)) != 0)
        failed = true;
    if (fclose(file) != 0)
        failed = true;
    if (save.temporary.empty())
        return failed ? WRITE_FAILED : SAVED;

    if (!failed) {
        const std::string target = renameTarget(save);
        if (target.empty() || rename(save.temporary.c_str(), target.c_str()) != 0)
            failed = true;
        else
            syncFolder(folderOf(target));
    }
    if (failed)
        unlink(save.temporary.c_str());
    save.temporary.clear();
    return failed ? WRITE_FAILED : SAVED;
}

void abandonFileSave(FileSave& save)
{
    if (save.file != nullptr)
        fclose(save.file);
    save.file = nullptr;
    if (!save.temporary.empty())
        unlink(save.temporary.c_str());
    save.temporary.clear();
}
