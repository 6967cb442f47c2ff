#include "text/dropped_path.h"

#include <cctype>

#include "text/file_formats.h"

namespace {

// URI schemes and host names compare without regard to case.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%XX" becomes the byte XX. A "%" without two hex digits after it is no
// URI at all, and a NUL byte would cut the path short when it is opened.
std::optional<std::string> percentDecoded(std::string_view encoded)
{
    std::string decoded;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            decoded += encoded[i];
            continue;
        }
        const int high = i + 2 < encoded.size() ? hexDigit(encoded[i + 1]) : -1;
        const int low = i + 2 < encoded.size() ? hexDigit(encoded[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// The path of one "file:" URI, the scheme already taken off.
std::optional<std::string> pathOfFileUri(std::string_view rest)
{
    if (rest.substr(0, 2) == "//") {
        // An authority: only this machine's files can be opened.
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !(host.size() == 9 && startsWithNoCase(host, "localhost")))
            return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest[0] != '/')
        return std::nullopt;
    return percentDecoded(rest);
}

// The first line that names something: no blank line, no comment.
std::string_view firstEntry(std::string_view dropped)
{
    while (!dropped.empty()) {
        const size_t end = dropped.find('\n');
        std::string_view line = dropped.substr(0, end);
        dropped = end == std::string_view::npos ? std::string_view() : dropped.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && line[0] != '#')
            return line;
    }
    return {};
}

}  // namespace

std::optional<std::string> droppedFilePath(std::string_view dropped)
{
    const std::string_view entry = firstEntry(dropped);
    std::optional<std::string> path;
    if (startsWithNoCase(entry, "file:"))
        path = pathOfFileUri(entry.substr(5));
    else if (!entry.empty() && entry[0] == '/')
        path = std::string(entry);
    if (path && path->find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

bool opensWhenDropped(const std::string& path)
{
    const FileFormat* format = formatOfName(path);
    return format != nullptr && format->opens;
}
