// The folder holding the running program, from which it finds what is
// installed or built beside it.
#pragma once

#include <string>

// Empty when the kernel cannot say.
std::string programFolder();
