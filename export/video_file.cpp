/*
 * Encodes equally sized pictures into an MP4, WebM, GIF or APNG through FFmpeg, writing to a
 * stream that the caller opened and must close. Opening sets up muxer, codec and output; each
 * added picture is converted, encoded and muxed; finishing drains the codec and writes the
 * trailer. A GIF goes another way: its pictures wait raw in a temporary file while their colours
 * are counted, and are encoded only at the finish, with one palette for the whole film. The plain
 * functions at the end wrap the class for callers that hold only an opaque pointer.
 */
#include "export/video_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cstring>
#include <vector>

#include "export/film_palette.h"

namespace {

const int IO_BUFFER = 1 << 16;
const int GIF_COLOURS = 256;

struct FormatRow {
    VideoFormat format;
    const char* muxer;
    const char* encoder;  // by name, since a codec may have several
};

const FormatRow FORMATS[] = {
    {VideoFormat::MP4, "mp4", "libx264"},
    {VideoFormat::WEBM, "webm", "libvpx-vp9"},
    {VideoFormat::GIF, "gif", "gif"},
    {VideoFormat::APNG, "apng", "apng"},
};

const FormatRow& rowOf(VideoFormat format)
{
    for (const FormatRow& row : FORMATS)
        if (row.format == format)
            return row;
    // A format without a row is written as MP4.
    return FORMATS[0];
}

std::string errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// MP4 has no alpha here, so a fourth channel is dropped; WebM and APNG keep it. The 420P layouts
// hold one colour sample for 2 x 2 pixels, so libx264 needs an even width and height.
AVPixelFormat codedPixels(const VideoShape& shape)
{
    const bool alpha = shape.channels == 4;
    switch (shape.format) {
    case VideoFormat::MP4:
        return AV_PIX_FMT_YUV420P;
    case VideoFormat::WEBM:
        return alpha ? AV_PIX_FMT_YUVA420P : AV_PIX_FMT_YUV420P;
    case VideoFormat::GIF:
        return AV_PIX_FMT_PAL8;
    case VideoFormat::APNG:
        break;
    }
    return alpha ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB24;
}

}  // namespace

// All the state of one video. The destructor frees whatever exists, so start can return at any
// step without cleaning up. `file` is only borrowed.
struct VideoFile::Coding {
    VideoShape shape;
    FILE* file = nullptr;
    int writeError = 0;  // errno of the first write that failed
    AVFormatContext* container = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int64_t next = 0;  // the next frame's number
    // A GIF's frames wait here, counted, until its palette is known.
    FILE* spool = nullptr;
    std::unique_ptr<ColourCount> colours;
    int64_t spooled = 0;
    bool trailerWritten = false;

    ~Coding()
    {
        if (spool != nullptr)
            std::fclose(spool);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (container != nullptr) {
            if (container->pb != nullptr) {
                // FFmpeg may have replaced the buffer it was given, so the current one is freed
                // through the context, and first, since freeing the context leaves it behind.
                av_freep(&container->pb->buffer);
                avio_context_free(&container->pb);
            }
            avformat_free_context(container);
        }
    }

    static int write(void* opaque, uint8_t* bytes, int size)
    {
        Coding& coding = *static_cast<Coding*>(opaque);
        // A short write need not set errno; clearing it keeps an older error from being taken for
        // the reason, and EIO stands in when none is set.
        errno = 0;
        if (std::fwrite(bytes, 1, size_t(size), coding.file) == size_t(size))
            return size;
        // Only the first error is kept, as later ones may merely follow from it.
        if (coding.writeError == 0)
            coding.writeError = errno != 0 ? errno : EIO;
        return AVERROR(coding.writeError);
    }

    static int64_t seek(void* opaque, int64_t offset, int whence)
    {
        Coding& coding = *static_cast<Coding*>(opaque);
        // AVSEEK_SIZE asks for the stream's size instead of a move; a negative answer says it is
        // not known.
        if ((whence & AVSEEK_SIZE) != 0)
            return -1;
        // AVSEEK_FORCE is an extra bit that fseeko would not understand, so it is taken off.
        if (fseeko(coding.file, offset, whence & ~AVSEEK_FORCE) != 0)
            return AVERROR(errno);
        return ftello(coding.file);
    }

    // A muxer lets go of the packets it holds (a GIF's last one) only in
    // its trailer: written also when the video failed, into the temporary
    // that goes with it.
    void endMuxer()
    {
        // The result is dropped because the caller already has the reason of the failure that led
        // here.
        if (!trailerWritten)
            av_write_trailer(container);
        trailerWritten = true;
    }

    // The reason of a failed call: the write's own when one failed.
    std::string failure(int code) const
    {
        // FFmpeg's code can be less exact than the errno that the write callback kept.
        return writeError != 0 ? std::strerror(writeError) : errorText(code);
    }

    bool start(std::string& error);
    bool encode(AVFrame* next, std::string& error);
    bool encodeSpool(std::string& error);
};

// Sets everything up in the order FFmpeg needs: codec options before the codec opens, stream and
// output before the header, and the header before any packet.
bool VideoFile::Coding::start(std::string& error)
{
    const FormatRow& row = rowOf(shape.format);
    const AVCodec* encoder = avcodec_find_encoder_by_name(row.encoder);
    if (encoder == nullptr) {
        error = std::string("this FFmpeg has no ") + row.encoder + " encoder";
        return false;
    }
    int code = avformat_alloc_output_context2(&container, nullptr, row.muxer, nullptr);
    codec = avcodec_alloc_context3(encoder);
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (code < 0 || codec == nullptr || frame == nullptr || packet == nullptr) {
        error = code < 0 ? errorText(code) : errorText(AVERROR(ENOMEM));
        return false;
    }
    codec->width = shape.width;
    codec->height = shape.height;
    // One tick is one frame, so a frame's number serves as its time stamp: at 25 frames a second,
    // frame 50 shows at second 2.
    codec->time_base = AVRational{1, shape.fps};
    codec->framerate = AVRational{shape.fps, 1};
    codec->pix_fmt = codedPixels(shape);
    // The encoder's threads share the machine with the renderer's: more
    // than this only cost memory (a frame buffer each) at 1080p.
    codec->thread_count = 8;
    // These are only labels for the player. The scaler set up below must convert with the same
    // BT.709 matrix and limited range, or the colours would shift. GIF and APNG hold RGB and need
    // none.
    if (shape.format == VideoFormat::MP4 || shape.format == VideoFormat::WEBM) {
        codec->colorspace = AVCOL_SPC_BT709;
        codec->color_primaries = AVCOL_PRI_BT709;
        codec->color_trc = AVCOL_TRC_BT709;
        codec->color_range = AVCOL_RANGE_MPEG;
    }
    if (shape.format == VideoFormat::MP4) {
        // Visually lossless, and fast enough to keep up with the drawing.
        av_opt_set(codec->priv_data, "crf", "18", 0);
        av_opt_set(codec->priv_data, "preset", "veryfast", 0);
    } else if (shape.format == VideoFormat::WEBM) {
        // Constant quality: a CRF and no bit rate.
        codec->bit_rate = 0;
        av_opt_set(codec->priv_data, "crf", "24", 0);
        av_opt_set(codec->priv_data, "deadline", "good", 0);
        av_opt_set(codec->priv_data, "cpu-used", "4", 0);
        av_opt_set(codec->priv_data, "row-mt", "1", 0);
    }
    // Such containers keep the codec's setup data in their header, and the codec has to know that
    // before it opens.
    if ((container->oformat->flags & AVFMT_GLOBALHEADER) != 0)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((code = avcodec_open2(codec, encoder, nullptr)) < 0) {
        error = std::string(row.encoder) + ": " + errorText(code);
        return false;
    }
    stream = avformat_new_stream(container, nullptr);
    if (stream == nullptr || avcodec_parameters_from_context(stream->codecpar, codec) < 0) {
        error = errorText(AVERROR(ENOMEM));
        return false;
    }
    // This is a request: writing the header may change the stream's time base, which is why encode
    // rescales each packet.
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = codec->framerate;

    unsigned char* buffer = static_cast<unsigned char*>(av_malloc(IO_BUFFER));
    container->pb = buffer == nullptr ? nullptr
                                      : avio_alloc_context(buffer, IO_BUFFER, 1, this, nullptr,
                                                           write, seek);
    // The context owns the buffer only once it exists, so on failure the buffer is freed here;
    // av_free accepts null.
    if (container->pb == nullptr) {
        av_free(buffer);
        error = errorText(AVERROR(ENOMEM));
        return false;
    }
    // Tells FFmpeg that the output context is ours, so the destructor frees it itself.
    container->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVDictionary* options = nullptr;
    if (shape.format == VideoFormat::APNG)
        av_dict_set(&options, "plays", "0", 0);  // for ever
    if (shape.format == VideoFormat::GIF)
        av_dict_set(&options, "loop", "0", 0);
    code = avformat_write_header(container, &options);
    // The header call leaves the options it did not use in the dictionary, so it is freed on
    // success and failure alike.
    av_dict_free(&options);
    if (code < 0) {
        error = failure(code);
        return false;
    }

    frame->format = codec->pix_fmt;
    frame->width = shape.width;
    frame->height = shape.height;
    // Format and size must be set first, since they decide how much is allocated; for PAL8 that
    // includes the palette in data[1].
    if ((code = av_frame_get_buffer(frame, 0)) < 0) {
        error = errorText(code);
        return false;
    }
    // A GIF needs no scaler, as the palette turns pixels into indices later. The temporary file
    // vanishes when it is closed.
    if (shape.format == VideoFormat::GIF) {
        spool = std::tmpfile();
        colours = std::make_unique<ColourCount>();
        if (spool == nullptr) {
            error = std::string("no temporary file for the frames: ") + std::strerror(errno);
            return false;
        }
        return true;
    }
    const AVPixelFormat given = shape.channels == 4 ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB24;
    scaler = sws_getContext(shape.width, shape.height, given, shape.width, shape.height,
                            codec->pix_fmt, SWS_BILINEAR,
                            nullptr, nullptr, nullptr);
    if (scaler == nullptr) {
        error = "no conversion of the pictures to the video's pixels";
        return false;
    }
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // Pictures come in full range (1) and YUV leaves in limited range (0), so white at 255 becomes
    // luma 235. 1 << 16 is 1.0 in fixed point and leaves contrast and saturation alone.
    sws_setColorspaceDetails(scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    return true;
}

// Sends one frame, or null to drain the codec, and writes each packet that is ready. A codec may
// hold frames back, so one call can yield no packet or several.
bool VideoFile::Coding::encode(AVFrame* given, std::string& error)
{
    int code = avcodec_send_frame(codec, given);
    while (code >= 0) {
        code = avcodec_receive_packet(codec, packet);
        // EAGAIN means that the codec wants another frame, EOF that it is drained; both end the
        // call well.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0)
            break;
        // If the muxer chose 1/12800 for 25 frames a second, frame 3 goes from tick 3 to tick
        // 1536.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // This takes over the packet's data and leaves it blank, so the same packet serves the
        // next round.
        code = av_interleaved_write_frame(container, packet);
    }
    error = failure(code);
    return false;
}

bool VideoFile::Coding::encodeSpool(std::string& error)
{
    // The palette needs the colours of every frame, so this runs only after the last add; the
    // counts are then freed before the encoding starts.
    const FilmPalette palette = colours->palette(GIF_COLOURS);
    colours.reset();
    // Three bytes a pixel: a GIF's shape must have three channels, or these sizes would not match
    // what add spooled.
    const size_t rowBytes = size_t(shape.width) * 3;
    std::vector<unsigned char> pixels(rowBytes * size_t(shape.height));
    if (std::fflush(spool) != 0 || fseeko(spool, 0, SEEK_SET) != 0) {
        error = std::string("the frames' temporary file: ") + std::strerror(errno);
        return false;
    }
    for (int64_t number = 0; number < spooled; ++number) {
        if (std::fread(pixels.data(), 1, pixels.size(), spool) != pixels.size()) {
            error = std::string("the frames' temporary file: ") +
                    (std::ferror(spool) ? std::strerror(errno) : "cut short");
            return false;
        }
        // The codec may still hold the previous frame's buffer; if so, the frame gets a new one
        // instead of overwriting it.
        const int code = av_frame_make_writable(frame);
        if (code < 0) {
            error = errorText(code);
            return false;
        }
        // Top row first, as the video holds them.
        for (int y = 0; y < shape.height; ++y)
            palette.map(pixels.data() + rowBytes * size_t(shape.height - 1 - y), size_t(shape.width),
                        frame->data[0] + size_t(y) * size_t(frame->linesize[0]));
        // A PAL8 palette always has 256 entries of 32 bits with alpha on top. Entries past the
        // film's colours are filled with opaque black.
        uint32_t* entries = reinterpret_cast<uint32_t*>(frame->data[1]);
        for (int i = 0; i < 256; ++i)
            entries[i] = 0xff000000u | (size_t(i) < palette.colours.size() ? palette.colours[size_t(i)] : 0u);
        frame->pts = number;
        if (!encode(frame, error))
            return false;
    }
    return true;
}

VideoFile::VideoFile() = default;
VideoFile::~VideoFile() = default;

bool VideoFile::open(FILE* file, const VideoShape& shape, std::string& error)
{
    // The libraries' own notes would mix with the run's lines; a failure
    // is told in the reason instead.
    av_log_set_level(AV_LOG_QUIET);
    coding = std::make_unique<Coding>();
    coding->shape = shape;
    coding->file = file;
    if (coding->start(error))
        return true;
    // Frees whatever the failed start had built; part of a header may already be in the file.
    coding.reset();
    return false;
}

bool VideoFile::add(const unsigned char* pixels, std::string& error)
{
    Coding& c = *coding;
    const size_t rowBytes = size_t(c.shape.width) * size_t(c.shape.channels);
    // Only a GIF has a spool. Its add just stores and counts, so encoding errors show up in
    // finish.
    if (c.spool != nullptr) {
        const size_t bytes = rowBytes * size_t(c.shape.height);
        if (std::fwrite(pixels, 1, bytes, c.spool) != bytes) {
            error = std::string("the frames' temporary file: ") + std::strerror(errno);
            return false;
        }
        c.colours->add(pixels, size_t(c.shape.width) * size_t(c.shape.height));
        ++c.spooled;
        return true;
    }
    const int code = av_frame_make_writable(c.frame);
    if (code < 0) {
        error = errorText(code);
        return false;
    }
    // The capture's bottom row first, read from the top down.
    const uint8_t* top = pixels + rowBytes * size_t(c.shape.height - 1);
    // The negative stride flips the picture: with 12-byte rows and height 3, reading starts at
    // byte 24 and goes on at 12 and 0.
    const int stride = -int(rowBytes);
    sws_scale(c.scaler, &top, &stride, 0, c.shape.height, c.frame->data, c.frame->linesize);
    c.frame->pts = c.next++;
    if (c.encode(c.frame, error))
        return true;
    // This ends the container, so after a failed add the video can only be destroyed.
    c.endMuxer();
    return false;
}

bool VideoFile::finish(std::string& error)
{
    Coding& c = *coding;
    // The spooled frames must go in before the null frame, since a drained codec takes no more.
    if ((c.spool != nullptr && !c.encodeSpool(error)) || !c.encode(nullptr, error)) {
        c.endMuxer();
        return false;
    }
    c.trailerWritten = true;
    const int code = av_write_trailer(c.container);
    // Empties FFmpeg's buffer through the write callback. It returns nothing, so a late failure
    // shows only in the fields tested next. The FILE's own buffer is left for the caller to flush.
    avio_flush(c.container->pb);
    if (code < 0 || c.writeError != 0 || c.container->pb->error < 0) {
        error = c.failure(code < 0 ? code : c.container->pb->error);
        return false;
    }
    return true;
}

void* modelerVideoOpen(FILE* file, const VideoShape* shape, std::string* error)
{
    auto video = std::make_unique<VideoFile>();
    if (!video->open(file, *shape, *error))
        return nullptr;
    // Ownership passes to the caller, who gives it back through modelerVideoClose; after a failed
    // open the object is already destroyed and null is returned.
    return video.release();
}

bool modelerVideoAdd(void* video, const unsigned char* pixels, std::string* error)
{
    return static_cast<VideoFile*>(video)->add(pixels, *error);
}

bool modelerVideoFinish(void* video, std::string* error)
{
    return static_cast<VideoFile*>(video)->finish(*error);
}

void modelerVideoClose(void* video)
{
    delete static_cast<VideoFile*>(video);
}
