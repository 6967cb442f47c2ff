// The folder and the last name of a path, as the saves split it, and the
// file a path's links lead to.
#pragma once

#include <string>

// "." for a bare name, "/" for a name in the root folder.
std::string folderOf(const std::string& path);

// What follows the last slash; empty for a path that ends in one.
std::string nameOf(const std::string& path);

// The file a chain of symbolic links at `path` ends in, which may not
// exist yet; `path` itself when it is no link; empty for a loop or a link
// that cannot be read.
std::string fileBehindLinks(std::string path);
