// FFmpeg's libraries, loaded when the first video is written rather than
// linked: they bring some hundred and fifty libraries with them, which
// every run would otherwise map at start-up (and pay for under an
// address-space limit) though most runs write no video.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <string>

// Each function the videos call, by its library.
#define FFMPEG_FUNCTIONS(X)                                                                        \
    X(avcodec, avcodec_find_encoder_by_name)                                                       \
    X(avcodec, avcodec_alloc_context3)                                                             \
    X(avcodec, avcodec_open2)                                                                      \
    X(avcodec, avcodec_parameters_from_context)                                                    \
    X(avcodec, avcodec_send_frame)                                                                 \
    X(avcodec, avcodec_receive_packet)                                                             \
    X(avcodec, avcodec_free_context)                                                               \
    X(avcodec, av_packet_alloc)                                                                    \
    X(avcodec, av_packet_free)                                                                     \
    X(avcodec, av_packet_rescale_ts)                                                               \
    X(avformat, avformat_alloc_output_context2)                                                    \
    X(avformat, avformat_new_stream)                                                               \
    X(avformat, avformat_write_header)                                                             \
    X(avformat, avformat_free_context)                                                             \
    X(avformat, av_interleaved_write_frame)                                                        \
    X(avformat, av_write_trailer)                                                                  \
    X(avformat, avio_alloc_context)                                                                \
    X(avformat, avio_context_free)                                                                 \
    X(avformat, avio_flush)                                                                        \
    X(avutil, av_strerror)                                                                         \
    X(avutil, av_frame_alloc)                                                                      \
    X(avutil, av_frame_free)                                                                       \
    X(avutil, av_frame_get_buffer)                                                                 \
    X(avutil, av_frame_make_writable)                                                              \
    X(avutil, av_malloc)                                                                           \
    X(avutil, av_free)                                                                             \
    X(avutil, av_freep)                                                                            \
    X(avutil, av_opt_set)                                                                          \
    X(avutil, av_dict_set)                                                                         \
    X(avutil, av_dict_free)                                                                        \
    X(avutil, av_log_set_level)                                                                    \
    X(swscale, sws_getContext)                                                                     \
    X(swscale, sws_freeContext)                                                                    \
    X(swscale, sws_scale)                                                                          \
    X(swscale, sws_setColorspaceDetails)                                                           \
    X(swscale, sws_getCoefficients)

// The table holds one pointer for each entry of FFMPEG_FUNCTIONS, under the function's own name.
// load() resolves the same list, so a new line there both declares the pointer and fills it. The
// entry must be a real exported function declared by the headers above, since dlsym finds no
// macros or inline functions. Its first column must be the library that exports it and match a
// handle variable in load().
struct FfmpegLibrary {
// The leading :: makes decltype see FFmpeg's global declaration rather than the member being
// declared with the same name. decltype does not evaluate its operand, so naming the function here
// creates no reference for the linker, and the program links without FFmpeg. The library column is
// unused here.
#define FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    // For example, X(avutil, av_malloc) becomes a member av_malloc of type pointer to av_malloc's
    // own signature, starting as null. A call through the table is then type-checked like a direct
    // one. ffmpegLibrary() hands the table out only when no pointer stayed null, so its callers
    // test the table and not the single functions.
    FFMPEG_FUNCTIONS(FFMPEG_POINTER)
#undef FFMPEG_POINTER
};

// The libraries of the versions built against, loaded once; null, with
// the reason in `why`, when one of them or a function is missing.
const FfmpegLibrary* ffmpegLibrary(std::string& why);
