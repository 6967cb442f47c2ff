// The file formats the program knows, one row each: the name's suffix,
// the MIME type, the chooser's pattern, and where the format is read and
// written. The choosers, the drops, the command line (its FILE and the
// outputs it takes by suffix) and the desktop files (checked against this
// table by tests/file_formats_test.cpp) all go by these rows, so a suffix
// is written here alone. No toolkit: every room may include it.
#pragma once

#include <string_view>

enum class FileKind { POSITION, ANIMATION, SCENE, BMP, PNG, MP4, WEBM, GIF, APNG, GLB, GLTF };

struct FileFormat {
    FileKind kind;
    // The end of the file's name, compared without regard to case; a name
    // must be longer than it.
    const char* suffix;
    const char* mimeType;
    // The filter of its choosers.
    const char* pattern;
    // What a file manager shows for the types the program opens.
    const char* description;
    // Opened by a drop on a window, a file manager and the command line's
    // FILE; such types are declared in the desktop files.
    bool opens;
    // The function that reads the format and the one that writes it, each
    // as "HEADER: NAME" ("" for none), checked against the headers.
    const char* reader;
    const char* writer;
};

// Every format, one row each, in the order of FileKind.
// clang-format off
inline constexpr FileFormat FILE_FORMATS[] = {
//   kind                 suffix   MIME type                                 pattern   description                 opens  reader                                          writer
    {FileKind::POSITION,  ".pos",  "application/x-torvel-modeler-pose",      "*.pos",  "TORVEL Modeler pose",      true,  "export/position_file.h: readPositionFile",     "export/position_file.h: writePositionFile"},
    {FileKind::ANIMATION, ".anim", "application/x-torvel-modeler-animation", "*.anim", "TORVEL Modeler animation", true,  "timeline/animation_file.h: readAnimationFile", "timeline/animation_file.h: writeAnimationFile"},
    // The ray tracer's scene is text of its own, with no registered type.
    {FileKind::SCENE,     ".ray",  "text/plain",                             "*.ray",  "ray-tracer scene",         false, "",                                             "export/ray_export.h: exportRayFile"},
    {FileKind::BMP,       ".bmp",  "image/bmp",                              "*.bmp",  "BMP picture",              false, "export/bmp.h: readBmp",                        "export/bmp.h: writeBmp"},
    {FileKind::PNG,       ".png",  "image/png",                              "*.png",  "PNG picture",              false, "",                                             "export/png_file.h: writePng"},
    {FileKind::MP4,       ".mp4",  "video/mp4",                              "*.mp4",  "MP4 video",                false, "",                                             "export/video_file.h: open"},
    {FileKind::WEBM,      ".webm", "video/webm",                             "*.webm", "WebM video",               false, "",                                             "export/video_file.h: open"},
    {FileKind::GIF,       ".gif",  "image/gif",                              "*.gif",  "GIF animation",            false, "",                                             "export/video_file.h: open"},
    {FileKind::APNG,      ".apng", "image/apng",                             "*.apng", "APNG animation",           false, "",                                             "export/video_file.h: open"},
    {FileKind::GLB,       ".glb",  "model/gltf-binary",                      "*.glb",  "glTF binary",              false, "",                                             "export/gltf_file.h: writeGltfFile"},
    {FileKind::GLTF,      ".gltf", "model/gltf+json",                        "*.gltf", "glTF",                     false, "",                                             "export/gltf_file.h: writeGltfFile"},
};
// clang-format on

constexpr bool rowsInKindOrder()
{
    int row = 0;
    for (const FileFormat& format : FILE_FORMATS)
        if (int(format.kind) != row++)
            return false;
    return true;
}
static_assert(rowsInKindOrder(), "FILE_FORMATS has one row a FileKind, in its order");

constexpr const FileFormat& fileFormat(FileKind kind) { return FILE_FORMATS[int(kind)]; }

// The format whose suffix `name` ends in, or null.
const FileFormat* formatOfName(std::string_view name);

// True when `name` ends in the suffix of `kind`.
bool namesFileOf(FileKind kind, std::string_view name);
