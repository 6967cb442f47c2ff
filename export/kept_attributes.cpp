/*
 * Gives a replacement file the extended attributes and permission bits of the original, then reads
 * them back to confirm the match. Both files' attributes are loaded into maps from name to value,
 * which decide what to remove and what to set. A false result can leave the replacement partly
 * changed, so the caller should discard it.
 */
#include "export/kept_attributes.h"

#include <sys/xattr.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Attributes = std::map<std::string, std::string>;

// Sizes can change between asking and reading, so a read that no longer
// fits is tried again with the new size.
bool readNames(int fd, std::vector<std::string>& names)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size < 0)
            return false;
        std::string list(size_t(size), '\0');
        const ssize_t got = flistxattr(fd, &list[0], list.size());
        if (got < 0)
            continue;
        names.clear();
        // The names arrive end to end, each closed by a NUL: "user.a\0user.b\0" gives two entries,
        // with `start` stepping past each NUL.
        for (size_t start = 0; start < size_t(got);) {
            const size_t end = list.find('\0', start);
            names.push_back(list.substr(start, end - start));
            start = end + 1;
        }
        return true;
    }
    return false;
}

bool readAttributes(int fd, Attributes& attributes)
{
    std::vector<std::string> names;
    if (!readNames(fd, names))
        return false;
    attributes.clear();
    for (const std::string& name : names) {
        const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
        // An attribute that vanished since the listing fails the whole read instead of being
        // skipped.
        if (size < 0)
            return false;
        std::string value(size_t(size), '\0');
        const ssize_t got = fgetxattr(fd, name.c_str(), &value[0], value.size());
        if (got < 0)
            return false;
        // The value may have shrunk between the two calls; its length is kept because values can
        // hold NUL bytes.
        value.resize(size_t(got));
        attributes[name] = value;
    }
    return true;
}

}  // namespace

bool giveAttributesOf(int original, const struct stat& old, int replacement)
{
    Attributes wanted;
    Attributes inherited;
    if (!readAttributes(original, wanted) || !readAttributes(replacement, inherited))
        return false;
    // A new file can start with attributes of its own, such as an access list from its folder's
    // default, and these must go.
    for (const auto& attribute : inherited)
        if (wanted.count(attribute.first) == 0 &&
            fremovexattr(replacement, attribute.first.c_str()) != 0)
            return false;
    for (const auto& attribute : wanted)
        if (fsetxattr(replacement, attribute.first.c_str(), attribute.second.data(),
                      attribute.second.size(), 0) != 0)
            return false;
    // After the access list: setting the mode also sets the list's mask,
    // which the old mode's group bits already are.
    if (fchmod(replacement, old.st_mode & 07777) != 0)
        return false;

    // Success of the calls is not enough: chmod, for one, can silently drop the set-group-ID bit.
    struct stat now;
    Attributes given;
    return fstat(replacement, &now) == 0 && (now.st_mode & 07777) == (old.st_mode & 07777) &&
           readAttributes(replacement, given) && given == wanted;
}
