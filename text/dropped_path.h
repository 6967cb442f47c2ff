// The path of a file dropped on a window: what a file manager hands over
// in a drop is a URI list (RFC 2483), one "file:" URI a line with bytes
// outside plain ASCII percent-encoded, or, from older sources, a plain path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The local path that the first entry of `dropped` names. Line ends (LF or
// CRLF), blank lines and the list's "#" comment lines are skipped. A
// "file:" URI ("file:///a/b", "file://localhost/a/b" or "file:/a/b") is
// decoded; a line that starts with "/" is a path as it stands. Nothing for
// anything else: a URI of another scheme or of another host, a relative
// name, a broken "%" escape, or a path that would hold a NUL byte.
std::optional<std::string> droppedFilePath(std::string_view dropped);

// True when `path` names a file of a format that opens (text/file_formats.h),
// its suffix compared without regard to case; a drop of anything else is
// refused while it is still a drag.
bool opensWhenDropped(const std::string& path);
