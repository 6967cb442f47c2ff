// Why a file could not be opened for reading, in words for the second
// line of an alert and for standard error.
#pragma once

#include <string>

// `error` is the errno the open left. The path is looked into: a folder
// that does not exist, a folder or something other than a regular file in
// the file's place.
std::string readFailureReason(const std::string& path, int error);
