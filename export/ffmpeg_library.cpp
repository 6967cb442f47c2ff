/*
 * Opens four FFmpeg libraries with dlopen on the first request and fills a table of function
 * pointers from them with dlsym. The table, or the text of the first failure, stays in one static
 * object for the rest of the run. A failed load is therefore not tried again, and later callers
 * get the same reason.
 */
#include "export/ffmpeg_library.h"

#include <dlfcn.h>

#include <mutex>

namespace {

struct Loaded {
    FfmpegLibrary functions;
    std::string failure;  // empty once every function is there
};

// Each library by its soname, of the major version the headers name.
void* openLibrary(const char* name, int major, std::string& failure)
{
    const std::string soname = std::string("lib") + name + ".so." + std::to_string(major);
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (handle == nullptr && failure.empty())
        failure = "FFmpeg's " + soname + " cannot be loaded (" + dlerror() + ")";
    return handle;
}

Loaded load()
{
    Loaded loaded;
    std::string& failure = loaded.failure;
    // Dependencies come first: swscale and avcodec need avutil, and avformat needs avcodec.
    void* const avutil = openLibrary("avutil", LIBAVUTIL_VERSION_MAJOR, failure);
    void* const swscale = openLibrary("swscale", LIBSWSCALE_VERSION_MAJOR, failure);
    void* const avcodec = openLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR, failure);
    void* const avformat = openLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR, failure);
    if (!failure.empty())
        return loaded;
// The list's first column picks the handle variable above by name. Resolving goes on after a
// missing function, but the first one missing is the one reported.
#define FFMPEG_RESOLVE(handle, name)                                                           \
    loaded.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));         \
    if (loaded.functions.name == nullptr && failure.empty())                                   \
        failure = std::string("FFmpeg has no ") + #name;
    FFMPEG_FUNCTIONS(FFMPEG_RESOLVE)
#undef FFMPEG_RESOLVE
    return loaded;
}

}  // namespace

const FfmpegLibrary* ffmpegLibrary(std::string& why)
{
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.failure.empty()) {
        why = loaded.failure;
        return nullptr;
    }
    return &loaded.functions;
}
