// Put before FFmpeg's libraries (LD_PRELOAD), it makes the encoder fail as
// a codec can: the frame numbered $FAILING_FRAME (counted from 1) handed to
// avcodec_send_frame is refused with AVERROR_EXTERNAL; the others go to the
// real function.
#include <dlfcn.h>

#include <cstdlib>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/macros.h>
}

namespace {

using SendFrame = int (*)(AVCodecContext*, const AVFrame*);

// The program loads the encoder's library with RTLD_LOCAL, so FFmpeg's
// libraries are not where RTLD_NEXT looks: asked for by name.
SendFrame realSendFrame()
{
    void* library = dlopen("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_NOLOAD);
    return library != nullptr ? reinterpret_cast<SendFrame>(dlsym(library, "avcodec_send_frame")) : nullptr;
}

}  // namespace

extern "C" int avcodec_send_frame(AVCodecContext* codec, const AVFrame* frame)
{
    static const SendFrame real = realSendFrame();
    static const char* const failing = std::getenv("FAILING_FRAME");
    static int sent = 0;
    if (failing != nullptr && ++sent == std::atoi(failing))
        return AVERROR_EXTERNAL;
    return real != nullptr ? real(codec, frame) : AVERROR_BUG;
}
