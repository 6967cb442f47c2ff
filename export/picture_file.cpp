#include "export/picture_file.h"

#include <strings.h>

#include "export/bmp.h"
#include "export/png_file.h"
#include "export/regular_file.h"

bool isPngName(const std::string& path)
{
    return path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".png") == 0;
}

SaveResult writePictureFile(const std::string& path, int width, int height,
                            const unsigned char* pixels)
{
    if (!isPngName(path))
        return writeBmp(path.c_str(), width, height, pixels);
    FILE* file = openFileForSave(path.c_str(), "wb");
    if (file == nullptr)
        return OPEN_FAILED;
    const bool written = writePng(file, width, height, pixels);
    const SaveResult closed = closeWrittenFile(file);
    return written ? closed : WRITE_FAILED;
}
