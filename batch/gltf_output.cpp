/*
 * Records each frame's pose by drawing the view into a glTF target, then writes the whole
 * recording as one file. Call record() once a frame and finish() after the last.
 */
#include "batch/gltf_output.h"

#include <cerrno>

#include "draw/draw_target.h"
#include "export/gltf_file.h"
#include "export/save_reason.h"
#include "batch/batch_view.h"

GltfOutput::GltfOutput(BatchView& view, const Output& output, const Options& options)
    : view(view), output(output), options(options), target(recording)
{
}

std::string GltfOutput::record(int frame)
{
    target.beginFrame(frame, view.camera.viewingMatrix());
    {
        // The block ends the target's use before endFrame() is asked about the frame.
        TargetInUse use(target);
        view.draw();
    }
    if (!target.endFrame())
        return output.shownName(frame) + ": the robot's parts changed between frames";
    return std::string();
}

std::string GltfOutput::finish()
{
    // With no pose recorded, no file is written and the run has not failed.
    if (recording.poses.empty())
        return std::string();
    const GltfView gltfView = {double(options.width) / options.height, options.fps};
    const std::string path = output.path(1);
    // Cleared so that an older error is not given as the reason.
    errno = 0;
    const SaveResult result = writeGltfFile(recording, gltfView, path.c_str());
    if (result == SAVED)
        return std::string();
    return output.shownName(1) + ": " + saveFailureReason(path, result, errno);
}
