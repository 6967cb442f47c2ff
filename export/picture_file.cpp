/*
 * Chooses between the BMP and PNG code for writing and checking pictures. writePictureFile goes by
 * the name and runs the whole save, while writePicture and isWholePictureFile take the format from
 * their caller and leave the name alone.
 */
#include "export/picture_file.h"

#include "export/bmp.h"
#include "export/file_save.h"
#include "export/png_file.h"
#include "text/file_formats.h"

bool isPngName(const std::string& path)
{
    return namesFileOf(FileKind::PNG, path);
}

PictureFormat pictureFormatOf(const std::string& path)
{
    return isPngName(path) ? PictureFormat::PNG : PictureFormat::BMP;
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
        // The save ends here without finishFileSave, so a half-encoded PNG is not reported as
        // saved.
        abandonFileSave(save);
        return WRITE_FAILED;
    }
    return finishFileSave(save);
}

bool writePicture(FILE* file, PictureFormat format, int width, int height,
                  const unsigned char* pixels, int channels)
{
    if (format == PictureFormat::PNG)
        return writePng(file, width, height, pixels, channels);
    // The channel count stops here, so pixels for a BMP must be RGB.
    return writeBmpTo(file, width, height, pixels);
}

bool isWholePictureFile(const std::string& path, PictureFormat format)
{
    return format == PictureFormat::PNG ? isWholePngFile(path) : isWholeBmpFile(path);
}
