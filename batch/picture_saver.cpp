/*
 * Averages a supersampled picture and writes it to its target, on a thread of its own when one can
 * be had. start swaps the caller's buffers into saving, which the thread then uses together with
 * failure until wait joins it. Each start needs a wait before the next, because assigning over a
 * joinable std::thread ends the program.
 */
#include "batch/picture_saver.h"

#include <cerrno>
#include <system_error>

#include "batch/interruption.h"
#include "batch/supersampling.h"
#include "export/file_save.h"
#include "export/save_reason.h"

namespace {

std::string failureLine(const PictureTarget& target, SaveResult result, int error)
{
    if (result == SAVED)
        return std::string();
    return target.shownName + ": " + saveFailureReason(target.path, result, error);
}

}  // namespace

void averageSamples(Picture& picture)
{
    // A factor of 0 marks pixels that need no averaging, so a second call does nothing.
    if (picture.factor == 0)
        return;
    downsample(picture.samples.data(), picture.depths.empty() ? nullptr : picture.depths.data(),
               picture.width, picture.height, picture.factor, picture.pixels);
    picture.factor = 0;
}

std::string savePicture(const Picture& picture, const PictureTarget& target)
{
    errno = 0;
    FileSave save = beginFileSave(target.path.c_str(), "wb");
    if (save.file == nullptr)
        return failureLine(target, OPEN_FAILED, errno);
    const bool written = writePicture(save.file, target.format, picture.width, picture.height,
                                      picture.pixels.data(), picture.channels);
    // Comes before the check of written, so an interrupted save is dropped without a failure line,
    // even when the write failed too.
    if (interruption() != 0) {
        abandonFileSave(save);
        return std::string();
    }
    if (!written) {
        // Kept first, since abandoning the save may change errno.
        const int error = errno;
        abandonFileSave(save);
        return failureLine(target, WRITE_FAILED, error);
    }
    const SaveResult result = finishFileSave(save);
    return failureLine(target, result, errno);
}

PictureSaver::~PictureSaver()
{
    // Joins a save still running, as destroying a joinable std::thread would end the program; its
    // failure is dropped.
    std::string ignored;
    wait(ignored);
}

void PictureSaver::start(Picture& picture, const PictureTarget& target)
{
    start(picture, [target](Picture& averaged) { return savePicture(averaged, target); });
}

void PictureSaver::start(Picture& picture, Save save)
{
    saving.width = picture.width;
    saving.height = picture.height;
    saving.channels = picture.channels;
    saving.factor = picture.factor;
    // The caller gets the previous save's buffers back from the swaps, and 0 keeps their old
    // samples from being averaged.
    picture.factor = 0;
    saving.pixels.swap(picture.pixels);
    saving.samples.swap(picture.samples);
    saving.depths.swap(picture.depths);
    try {
        thread = std::thread([this, save] {
            averageSamples(saving);
            failure = save(saving);
        });
    } catch (const std::system_error&) {
        // No thread to be had (under an address-space limit, say): the
        // picture is saved here instead, as the next wait reports.
        averageSamples(saving);
        failure = save(saving);
        savedHere = true;
    }
}

bool PictureSaver::wait(std::string& lastFailure)
{
    // False means nothing was started since the last wait, and lastFailure is then left untouched.
    if (thread.joinable())
        thread.join();
    else if (!savedHere)
        return false;
    savedHere = false;
    lastFailure = failure;
    return true;
}
