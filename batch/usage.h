// What --help and --version print.
#pragma once

#include <string>

// The text of --help.
const char* usageText();

// The line of --version, without its newline.
std::string versionLine();
