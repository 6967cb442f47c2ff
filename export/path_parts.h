// The folder and the last name of a path, as the saves split it.
#pragma once

#include <string>

// "." for a bare name, "/" for a name in the root folder.
std::string folderOf(const std::string& path);

// What follows the last slash; empty for a path that ends in one.
std::string nameOf(const std::string& path);
