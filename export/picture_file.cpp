#include "export/picture_file.h"

#include <strings.h>

#include "export/bmp.h"
#include "export/png_file.h"
#include "export/file_save.h"

bool isPngName(const std::string& path)
{
    return path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".png") == 0;
}

SaveResult writePictureFile(const std::string& path, int width, int height,
                            const unsigned char* pixels)
{
    if (!isPngName(path))
        return writeBmp(path.c_str(), width, height, pixels);
    FileSave save = beginFileSave(path.c_str(), "wb");
    if (save.file == nullptr)
        return OPEN_FAILED;
    if (!writePng(save.file, width, height, pixels)) {
        abandonFileSave(save);
        return WRITE_FAILED;
    }
    return finishFileSave(save);
}
