/*
 * Splits paths as plain text at the last slash, and follows symbolic links one hop at a time,
 * resolving a relative link against the folder that holds it.
 */
#include "export/path_parts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

const int MOST_LINKS_FOLLOWED = 40;  // as the kernel's own limit

}  // namespace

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

std::string fileBehindLinks(std::string path)
{
    for (int hops = 0; hops <= MOST_LINKS_FOLLOWED; ++hops) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        char link[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), link, sizeof link);
        // readlink adds no terminator and cuts silently, so a full buffer counts as unreadable.
        if (length <= 0 || size_t(length) >= sizeof link)
            return "";
        const std::string leadsTo(link, size_t(length));
        // With a link /a/b that holds "c", the next path is /a/c.
        path = leadsTo[0] == '/' ? leadsTo : folderOf(path) + "/" + leadsTo;
    }
    return "";
}
