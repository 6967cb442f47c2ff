// Why a save failed, in words for a one-line message on standard error.
#pragma once

#include <string>

#include "export/save_result.h"

// `result` is what the save returned and `error` the errno it left. An
// open that failed is looked into: a folder that does not exist, a folder
// in the file's place, something other than a regular file.
std::string saveFailureReason(const std::string& path, SaveResult result, int error);
