#include "batch/batch_run.h"

#include <FL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "batch/frame_pattern.h"
#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "export/bitmap_capture.h"
#include "export/picture_file.h"
#include "export/save_reason.h"
#include "export/ray_file.h"
#include "robot/animation_state.h"
#include "robot/robot_modeler.h"
#include "robot/robot_view.h"
#include "viewing/offscreen_context.h"

namespace {

const int FAILED = 1;
const int PROGRESS_BAR_WIDTH = 30;

int fail(const std::string& file, const std::string& reason)
{
    std::cerr << "modeler: " << file << ": " << reason << std::endl;
    return FAILED;
}

int fail(const std::string& line)
{
    std::cerr << "modeler: " << line << std::endl;
    return FAILED;
}

// One output and the names of its frames.
struct Output {
    bool wanted = false;
    FramePattern pattern;
};

bool readOutput(const std::string& name, int frames, Output& output, std::string& error)
{
    output.wanted = !name.empty();
    if (!output.wanted)
        return true;
    if (frames == 0) {
        // A still picture takes its name as it is.
        output.pattern = FramePattern();
        output.pattern.before = name;
        return true;
    }
    if (!readFramePattern(name, output.pattern, error))
        return false;
    if (frames > 1 && output.pattern.number.empty()) {
        error = "the name holds no %d for the frame number, which " + std::to_string(frames) +
                " frames need";
        return false;
    }
    return true;
}

// Frame by frame on standard error: a bar redrawn in place on a terminal,
// a line per frame elsewhere (a log keeps them all).
class Progress {
public:
    explicit Progress(int frames) : frames(frames), terminal(isatty(STDERR_FILENO) == 1) {}

    void done(int frame, const std::string& name)
    {
        if (frames == 0)
            return;
        if (!terminal) {
            std::cerr << "frame " << frame << "/" << frames << ": " << name << std::endl;
            return;
        }
        const int filled =
            static_cast<int>(static_cast<long long>(frame) * PROGRESS_BAR_WIDTH / frames);
        std::cerr << "\r[" << std::string(filled, '#')
                  << std::string(PROGRESS_BAR_WIDTH - filled, '.') << "] " << frame << "/" << frames << " " << name << "\033[K" << std::flush;
        if (frame == frames)
            std::cerr << std::endl;
    }

    // A failure's line starts on a line of its own.
    void interrupted()
    {
        if (terminal && frames > 0)
            std::cerr << std::endl;
    }

private:
    int frames;
    bool terminal;
};

// Each writer returns the failure's line, or an empty one when the file
// was written.

// The view drawn with the scene file open, as Save Raytracer File draws it.
std::string writeScene(RobotView* view, const std::string& name)
{
    SaveResult result = OPEN_FAILED;
    errno = 0;
    if (openRayFile(name.c_str())) {
        view->draw();
        result = closeRayFile();
    }
    if (result == SAVED)
        return std::string();
    return name + ": " + saveFailureReason(name, result, errno);
}

std::string writePicture(RobotView* view, const std::string& name,
                         std::vector<unsigned char>& pixels)
{
    view->draw();
    // What the toolkit marks after its own first draw: the next frame
    // keeps the context's set-up and its compiled surfaces.
    view->valid(1);
    view->context_valid(1);
    glReadBuffer(GL_BACK);
    readFramePixels(view->w(), view->h(), pixels.data());
    errno = 0;
    const SaveResult result = writePictureFile(name, view->w(), view->h(), pixels.data());
    if (result == SAVED)
        return std::string();
    return name + ": " + saveFailureReason(name, result, errno);
}

}  // namespace

int runBatch(const Options& options)
{
    Output picture;
    Output scene;
    std::string error;
    if (!readOutput(options.render, options.frames, picture, error))
        return fail(options.render, error);
    if (!readOutput(options.ray, options.frames, scene, error))
        return fail(options.ray, error);

    ModelerWindows* windows = initRobotModeler(createRobotView, true);
    RobotView* view = static_cast<RobotView*>(windows->view());
    DrawSettings::instance()->setQuality(options.quality);
    view->size(options.width, options.height);

    int status = 0;
    OffscreenContext context;
    std::vector<unsigned char> pixels;
    // The scene file needs matrices only, so it takes any size.
    const bool opened = picture.wanted ? context.open(options.width, options.height, error)
                                       : context.open(1, 1, error);
    if (!opened)
        status = fail(picture.wanted ? options.render : options.ray, error);
    else if (!options.pose.empty() && !windows->files().openPositionFileFrom(options.pose.c_str()))
        status = FAILED;  // the reader has said which file on standard error
    if (status == 0 && picture.wanted) {
        try {
            pixels.resize(static_cast<size_t>(options.width) * options.height * 3);
        } catch (const std::bad_alloc&) {
            status = fail(options.render, "not enough memory for a picture of this size");
        }
    }

    // The window draws its first frame in the normal mode, before a user can
    // choose another, and the material that frame leaves in its context is
    // what the flat and wireframe modes draw with; a first draw here leaves
    // the same.
    if (status == 0 && picture.wanted && options.mode != NORMAL) {
        view->draw();
        view->valid(1);
        view->context_valid(1);
    }
    DrawSettings::instance()->setDrawMode(options.mode);

    // Each frame is one draw with the animation on, as each tick of the
    // window's timer draws one; a frame written both ways draws its scene
    // file first and then the same step again as the picture.
    ModelerApplication::Instance()->animating = options.frames > 0;
    Progress progress(options.frames);
    const int frames = std::max(options.frames, 1);
    ModelerApplication& app = *ModelerApplication::Instance();
    for (int frame = 1; status == 0 && frame <= frames; ++frame) {
        std::string failure;
        if (scene.wanted && picture.wanted) {
            const AnimationState before = saveAnimationState(*view, app);
            failure = writeScene(view, frameName(scene.pattern, frame));
            restoreAnimationState(before, *view, app);
        } else if (scene.wanted) {
            failure = writeScene(view, frameName(scene.pattern, frame));
        }
        if (failure.empty() && picture.wanted)
            failure = writePicture(view, frameName(picture.pattern, frame), pixels);
        if (failure.empty()) {
            const Output& shown = picture.wanted ? picture : scene;
            progress.done(frame, frameName(shown.pattern, frame));
        } else {
            progress.interrupted();
            status = fail(failure);
        }
    }
    delete ModelerApplication::Instance();
    return status;
}
