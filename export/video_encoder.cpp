/*
 * Loads the encoder library at run time and forwards a video's calls to it through four function
 * pointers. The first open loads it, once per process; a failure is kept as text, and each later
 * open reports it again. A successful open stores the library's own object as an opaque pointer,
 * which add and finish pass on and the destructor closes, so both need an open that succeeded.
 */
#include "export/video_encoder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

#include "export/program_folder.h"

namespace {

const char* const LIBRARY_NAME = "modeler-video.so";

struct EncoderLibrary {
    void* (*open)(FILE*, const VideoShape*, std::string*) = nullptr;
    bool (*add)(void*, const unsigned char*, std::string*) = nullptr;
    bool (*finish)(void*, std::string*) = nullptr;
    void (*close)(void*) = nullptr;
    std::string failure;  // why it could not be loaded
};

EncoderLibrary loadLibrary()
{
    EncoderLibrary library;
    const std::string folder = programFolder();
    const std::string buildFolder = MODELER_BUILD_DIR;
    const std::string places[] = {
        folder + "/" + LIBRARY_NAME,
        // A test program in a folder of the build tree.
        folder.compare(0, buildFolder.size(), buildFolder) == 0 ? buildFolder + "/" + LIBRARY_NAME
                                                                 : std::string(),
        // Installed: /usr/bin/modeler finds /usr/lib/TRIPLET/torvel-modeler/.
        folder + "/../" MODELER_VIDEO_LIBRARY_DIR "/" + LIBRARY_NAME,
    };
    void* handle = nullptr;
    std::string tried;
    for (const std::string& place : places) {
        // Missing files are skipped before dlopen, so that `tried` keeps the loader's message
        // about a library that is there but does not load; the last such message is reported.
        if (place.empty() || access(place.c_str(), F_OK) != 0)
            continue;
        // RTLD_NOW resolves functions at once, so one that is missing fails here and not in the
        // middle of a video.
        handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr)
            break;
        const char* error = dlerror();
        tried = error != nullptr ? error : place;
    }
    if (handle == nullptr) {
        library.failure = "the video encoder cannot be loaded (" +
                          (tried.empty() ? std::string(LIBRARY_NAME) + " not found" : tried) +
                          ")";
        return library;
    }
    library.open = reinterpret_cast<decltype(library.open)>(dlsym(handle, "modelerVideoOpen"));
    library.add = reinterpret_cast<decltype(library.add)>(dlsym(handle, "modelerVideoAdd"));
    library.finish =
        reinterpret_cast<decltype(library.finish)>(dlsym(handle, "modelerVideoFinish"));
    library.close = reinterpret_cast<decltype(library.close)>(dlsym(handle, "modelerVideoClose"));
    // The handle stays open, since the pointers are valid only while the library is mapped.
    if (!library.open || !library.add || !library.finish || !library.close)
        library.failure = std::string("the video encoder cannot be loaded (") + LIBRARY_NAME +
                          " lacks its entry points)";
    return library;
}

const EncoderLibrary& encoderLibrary()
{
    static std::once_flag loaded;
    static EncoderLibrary library;
    // Threads that arrive during the first load wait for it and then share its result.
    std::call_once(loaded, [] { library = loadLibrary(); });
    return library;
}

}  // namespace

VideoEncoder::~VideoEncoder()
{
    // A non-null pointer came from a loaded library, so the close entry is there to call.
    if (video != nullptr)
        encoderLibrary().close(video);
}

bool VideoEncoder::open(FILE* file, const VideoShape& shape, std::string& error)
{
    const EncoderLibrary& library = encoderLibrary();
    if (!library.failure.empty()) {
        error = library.failure;
        return false;
    }
    video = library.open(file, &shape, &error);
    return video != nullptr;
}

bool VideoEncoder::add(const unsigned char* pixels, std::string& error)
{
    return encoderLibrary().add(video, pixels, &error);
}

bool VideoEncoder::finish(std::string& error)
{
    return encoderLibrary().finish(video, &error);
}
