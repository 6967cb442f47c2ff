#include "batch/batch_view.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>

#include "batch/camera_options.h"
#include "draw/draw_settings.h"
#include "draw/draw_target.h"
#include "draw/drawn_bounds.h"
#include "export/position_path.h"
#include "export/reporter.h"
#include "robot/robot_controls.h"
#include "viewing/frame_all.h"
#include "viewing/frame_setup.h"

namespace {

// `size` times the antialiasing factor, held at INT_MAX as a size too
// long for an int is, so the renderer refuses it with its limit.
int drawnSize(int size, int factor)
{
    const long long drawn = static_cast<long long>(size) * factor;
    return drawn < INT_MAX ? static_cast<int>(drawn) : INT_MAX;
}

// A tiled frame's viewport is the whole frame's.
bool viewportHolds(int width, int height, std::string& error)
{
    GLint limit[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limit);
    if (width <= limit[0] && height <= limit[1])
        return true;
    error = "the size " + std::to_string(width) + "x" + std::to_string(height) +
            " is beyond the renderer's viewport of " + std::to_string(limit[0]) + "x" +
            std::to_string(limit[1]);
    return false;
}

}  // namespace

void BatchView::draw()
{
    RobotModel::Drawing drawing;
    drawing.animating = animating;
    drawFrame(drawing);
}

void BatchView::drawFrame(const RobotModel::Drawing& drawing)
{
    // Until the first frame is marked, each draw sets the context up anew,
    // as the window's view does before the toolkit has drawn it.
    if (!contextSetUp)
        DrawSettings::instance()->surfaceLists.forget();
    FrameSetUp frame;
    frame.width = width;
    frame.height = height;
    frame.tileLeft = tileLeft;
    frame.tileBottom = tileBottom;
    frame.firstInContext = !contextSetUp;
    setUpFrame(frame, camera);
    robot.draw(pose, drawing);
}

void BatchView::stepWithoutDrawing()
{
    robot.stepWithoutDrawing(pose, animating);
}

bool BatchView::frameModel()
{
    DrawnBounds bounds;
    {
        BoundsTarget target(bounds);
        TargetInUse use(target);
        RobotModel::Drawing measuring;
        measuring.measuring = true;
        drawFrame(measuring);
    }
    return frameAll(camera, bounds, width, height);
}

bool prepareView(const Options& options, const FrameOutputs& outputs, BatchView& batch,
                 std::string& failure)
{
    fillRobotControls();
    batch.pose.controls.resize(NUM_CONTROLS);
    for (int i = 0; i < NUM_CONTROLS; ++i)
        batch.pose.controls[i] = controls[i].value;
    DrawSettings::instance()->setQuality(options.quality);
    // An antialiased picture is drawn at its factor times the size.
    batch.width = drawnSize(options.width, options.antialias);
    batch.height = drawnSize(options.height, options.antialias);

    // An antialiased frame past the buffer is drawn in tiles of whole
    // pixels of the picture; the buffer is a tile's size. A picture that
    // is itself past the buffer is refused with the renderer's limit.
    const int tileSide = batch.mostTileSide - batch.mostTileSide % options.antialias;
    const bool tiles = options.antialias > 1 && options.width <= batch.mostTileSide &&
                       options.height <= batch.mostTileSide;
    batch.tileWidth = tiles ? std::min(batch.width, tileSide) : batch.width;
    batch.tileHeight = tiles ? std::min(batch.height, tileSide) : batch.height;

    // The scene file needs matrices only, so it takes any size.
    const bool picture = outputs.picture.wanted;
    std::string error;
    bool opened = picture ? batch.context.open(batch.tileWidth, batch.tileHeight, error)
                          : batch.context.open(1, 1, error);
    if (opened && picture && batch.tiled())
        opened = viewportHolds(batch.width, batch.height, error);
    if (!opened) {
        failure = (picture ? options.render : options.ray) + ": " + error;
        if (options.antialias > 1)
            failure += " (--antialias " + std::to_string(options.antialias) + " draws " +
                       std::to_string(batch.width) + "x" + std::to_string(batch.height) + ")";
        return false;
    }
    // Cleared to the background; a transparent one is told by the depth
    // buffer, over black.
    const Background& background = options.background;
    glClearColor(background.red / 255.0f, background.green / 255.0f, background.blue / 255.0f,
                 1.0f);
    if (!options.pose.empty()) {
        StandardErrorReporter standardError;
        PositionFile file;
        if (!readPositionFileAt(options.pose.c_str(), NUM_CONTROLS, file, standardError)) {
            failure.clear();
            return false;
        }
        setCamera(batch.camera, file.camera);
        for (int i = 0; i < NUM_CONTROLS; ++i)
            if (file.named[i])
                batch.pose.controls[i] = withinControlRange(i, file.value[i]);
    }
    if (!applyCameraOptions(options, batch)) {
        failure = "--fit: the robot drew nothing to frame";
        return false;
    }

    // The window draws its first frame in the normal mode, before a user can
    // choose another, and the material that frame leaves in its context is
    // what the flat and wireframe modes draw with; a first draw here leaves
    // the same.
    if (picture && options.mode != NORMAL) {
        batch.draw();
        batch.markContextSetUp();
    }
    DrawSettings::instance()->setDrawMode(options.mode);
    return true;
}
