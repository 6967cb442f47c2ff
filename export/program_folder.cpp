/*
 * Cuts the target of /proc/self/exe at its last slash, so "/opt/x/bin/prog" gives "/opt/x/bin".
 */
#include "export/program_folder.h"

#include <limits.h>
#include <unistd.h>

std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    const std::string program(path, size_t(length));
    return program.substr(0, program.rfind('/'));
}
