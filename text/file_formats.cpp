/*
 * Finds a file's format by its name's suffix, going down the FILE_FORMATS rows through
 * namesFileOf.
 */
#include "text/file_formats.h"

#include <strings.h>

#include <cstring>

bool namesFileOf(FileKind kind, std::string_view name)
{
    const char* suffix = fileFormat(kind).suffix;
    const std::size_t length = std::strlen(suffix);
    // strncasecmp needs no NUL after name's last character.
    return name.size() > length && strncasecmp(name.data() + name.size() - length, suffix, length) == 0;
}

const FileFormat* formatOfName(std::string_view name)
{
    for (const FileFormat& format : FILE_FORMATS)
        if (namesFileOf(format.kind, name))
            return &format;
    return nullptr;
}
