/*
 * Edits and plays the keyed animation and carries it to and from files. The keys are an immutable
 * shared Timeline: an edit copies it, changes the copy and gives that to changeTimeline, which
 * swaps the pointer between two endAction calls so that the swap is one undo step. Moving to a
 * frame goes through applyFrame, which clamps the number, puts the in-between pose on the sliders
 * and camera and then calls refreshWindow. That drops selected marks that no longer exist, updates
 * the Timeline window if it has been made, and brings the onion skin's ghosts up to date.
 */
#include "app/keys_commands.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "app/chosen_file.h"
#include "app/film_settings_dialog.h"
#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/selected_text_input.h"
#include "app/timeline_window.h"
#include "draw/draw_target.h"
#include "export/gltf_file.h"
#include "export/reporter.h"
#include "robot/robot_controls.h"
#include "text/file_formats.h"
#include "text/pose_text.h"
#include "timeline/animation_file.h"
#include "timeline/animation_path.h"
#include "timeline/in_between.h"
#include "timeline/key_pose.h"
#include "viewing/modeler_view.h"

namespace {

const char* const GO_TO_FRAME_TITLE = "Go to Frame";
// The outputs of --render that hold a film.
const char* const FILM_PATTERN = "*.{mp4,webm,gif,apng,png,bmp}";
// Both forms of a glTF file.
const char* const GLTF_PATTERN = "*.{glb,gltf}";

// The pose and camera the user sees now, as a key holds them.
KeyPose shownPose()
{
    return keyPoseOf(ModelerApplication::Instance()->GetPose());
}

// Through the setters Open Position File uses: the camera's mark it
// changed and normalise a negative elevation, the sliders clamp.
void applyPose(const KeyPose& pose, ModelerView* view)
{
    ModelerApplication* app = ModelerApplication::Instance();
    const Pose shown = poseOfKey(pose);
    setCamera(view->camera, shown.camera);
    // Both counts bound the loop, so a pose with fewer controls than the program leaves the
    // remaining sliders where they are.
    for (int i = 0; i < app->GetNumControls() && i < int(shown.controls.size()); ++i)
        app->SetControlValue(i, shown.controls[i]);
    view->redraw();
}

// A typed frame: a whole number with blanks allowed around it.
bool readTypedFrame(std::string text, int length, int& frame)
{
    // isspace is undefined for a negative char, hence the cast.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // The search runs from the end, and base() turns its reverse iterator into the position just
    // past the last character that is not blank.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    long long number = 0;
    // The range is checked on the long long, so the cast to int below cannot lose anything.
    if (!readWholeNumber(text, number) || number < 1 || number > length)
        return false;
    frame = int(number);
    return true;
}

}  // namespace

// Both pointers start on the same empty animation, so hasUnsavedKeys is false at first. This
// relies on keys being declared before savedKeys, since members are initialised in the order of
// their declaration.
KeysCommands::KeysCommands(ModelerWindows& windows)
    : windows(windows),
      keys(std::make_shared<const Timeline>(newWindowTimeline())),
      savedKeys(keys),
      openChooser(windows.reporter(), fileFormat(FileKind::ANIMATION).pattern, "Open .anim File"),
      saveChooser(windows.reporter(), fileFormat(FileKind::ANIMATION).pattern, "Save .anim File"),
      filmChooser(windows.reporter(), FILM_PATTERN, "Save Film File"),
      gltfChooser(windows.reporter(), GLTF_PATTERN, "Save .glb File"),
      filmRender(windows.reporter())
{
}

// Defined here because the header only declares TimelineWindow, and the unique_ptr needs the whole
// type to delete it.
KeysCommands::~KeysCommands() = default;

// Until this is called the row pointers are null, so the methods that set a row test them first.
void KeysCommands::attachRows(const MenuRows& menuRows)
{
    rows = menuRows;
}

void KeysCommands::setKey()
{
    keyChannels(allChannels(ModelerApplication::Instance()->GetNumControls()));
}

void KeysCommands::keySelectedControls()
{
    ModelerApplication* app = ModelerApplication::Instance();
    KeyChannels channels = noChannels(app->GetNumControls());
    bool any = false;
    // Browser lines count from 1, in control order.
    for (int i = 0; i < app->GetNumControls(); ++i)
        if (windows.browser()->selected(i + 1))
            channels.controls[size_t(i)] = any = true;
    if (!any) {
        windows.reporter().error("No control is selected in the Controls list: select the controls to key.");
        return;
    }
    keyChannels(channels);
}

void KeysCommands::keyCamera()
{
    KeyChannels channels = noChannels(ModelerApplication::Instance()->GetNumControls());
    channels.camera = true;
    keyChannels(channels);
}

void KeysCommands::keyChannels(const KeyChannels& channels)
{
    // The copy is needed because undo steps may share the present timeline, which must not change
    // under them.
    Timeline next = *keys;
    setKeyChannels(next, currentFrame, shownPose(), channels, newKeyEasing);
    changeTimeline(std::move(next));
    showTimeline();
}

void KeysCommands::chooseKeyEasing(Easing easing)
{
    newKeyEasing = easing;
    if (rows.firstEasing != nullptr)
        for (size_t i = 0; i < std::size(EVERY_EASING); ++i)
            if (EVERY_EASING[i] == easing)
                rows.firstEasing[i].setonly();
    // With no key at the frame shown only the easing for later keys changes, and no undo step is
    // made.
    Timeline next = *keys;
    if (setKeyEasing(next, currentFrame, easing))
        changeTimeline(std::move(next));
}

void KeysCommands::copyKey()
{
    // Selected marks win over the frame shown: the single key is looked up only when nothing is
    // selected.
    if (!selection.empty()) {
        copied = markedKeys(*keys, selection);
        return;
    }
    const Key* key = keyAt(*keys, currentFrame);
    if (key == nullptr) {
        windows.reporter().error("There is no key at frame " + std::to_string(currentFrame) + " to copy.");
        return;
    }
    copied = {*key};
}

void KeysCommands::selectMark(const KeyMark& mark, bool adding)
{
    // With adding set, a mark already in the selection is taken out and a new one goes at the end;
    // without it the mark replaces the whole selection.
    const auto at = std::find(selection.begin(), selection.end(), mark);
    if (!adding)
        selection = {mark};
    else if (at != selection.end())
        selection.erase(at);
    else
        selection.push_back(mark);
    refreshWindow();
}

void KeysCommands::clearSelection()
{
    selection.clear();
    refreshWindow();
}

// The move is tried on a copy, so a refused move or a Cancel leaves both the keys and the
// selection as they were.
void KeysCommands::moveSelectedMarks(int offset)
{
    Timeline next = *keys;
    bool replaces = false;
    if (offset == 0 || !moveMarks(next, selection, offset, replaces))
        return;
    if (replaces) {
        fl_message_title("Move Keys");
        if (fl_choice("A key there already holds a channel moved. Replace it?", "Cancel", "Replace",
                      nullptr) != 1)
            return;
    }
    // The marks must follow their keys before changeTimeline runs, since its refreshWindow would
    // drop a mark still at the old frame as one that is gone.
    for (KeyMark& mark : selection)
        mark.frame += offset;
    changeTimeline(std::move(next), true);
}

void KeysCommands::deleteSelectedMarks()
{
    Timeline next = *keys;
    if (!deleteMarks(next, selection))
        return;
    selection.clear();
    changeTimeline(std::move(next), true);
}

bool KeysCommands::typeFrame(const std::string& text)
{
    int frame = 0;
    if (!readTypedFrame(text, keys->length, frame)) {
        windows.reporter().error("\"" + text + "\" is not a frame from 1 to " +
                                 std::to_string(keys->length) + ".");
        // Puts the frame shown back in the window in place of the text refused.
        refreshWindow();
        return false;
    }
    showFrame(frame);
    return true;
}

bool KeysCommands::stepKey(int key)
{
    switch (key) {
    case FL_Home:
        showFrame(1);
        return true;
    case FL_End:
        showFrame(keys->length);
        return true;
    // Stepping past either end needs no test here, because applyFrame clamps the frame: Left at
    // frame 1 stays at 1.
    case FL_Left:
        showFrame(currentFrame - 1);
        return true;
    case FL_Right:
        showFrame(currentFrame + 1);
        return true;
    default:
        return false;
    }
}

void KeysCommands::pasteKey()
{
    paste(false);
}

void KeysCommands::pasteKeyMirrored()
{
    paste(true);
}

void KeysCommands::paste(bool mirrored)
{
    if (copied.empty()) {
        windows.reporter().error("There is no key to paste: copy one first.");
        return;
    }
    // The copied keys are in frame order, so back minus front is their span. Keys copied from
    // frames 10 and 16 and pasted at frame 5 end at 5 + 16 - 10 = 11.
    const int last = currentFrame + copied.back().frame - copied.front().frame;
    if (last > keys->length) {
        windows.reporter().error("The keys copied, pasted at frame " + std::to_string(currentFrame) +
                                 ", would end at frame " + std::to_string(last) + ", past the length " +
                                 std::to_string(keys->length) + ".");
        return;
    }
    Timeline next = *keys;
    for (const Key& key : copied) {
        Key put = mirrored ? windows.poses().mirrored(key) : key;
        // Each key keeps its distance from the first one copied: with frames 10 and 16 pasted at
        // 5, they land on 5 and 11.
        put.frame = currentFrame + key.frame - copied.front().frame;
        putKey(next, put);
    }
    // The pose is applied as well, because the keys pasted may change what the frame shown looks
    // like.
    changeTimeline(std::move(next), true);
    showTimeline();
}

// The check rows show the state, whoever sets it.
void KeysCommands::setLoopPlayback(bool on)
{
    loopPlayback = on;
    if (rows.loopPlayback != nullptr)
        on ? rows.loopPlayback->set() : rows.loopPlayback->clear();
}

void KeysCommands::setOnionSkin(bool on)
{
    onionSkin = on;
    if (rows.onionSkin != nullptr)
        on ? rows.onionSkin->set() : rows.onionSkin->clear();
    updateGhosts();
}

void KeysCommands::setPlaySpeed(double playSpeed)
{
    // A speed of zero or less is ignored and the old one kept, as Play would otherwise stand still
    // or run backwards.
    if (playSpeed > 0)
        speed = playSpeed;
}

void KeysCommands::deleteKey()
{
    Timeline next = *keys;
    // The leading colons pick the timeline's function; without them the name would find this
    // method. It returns false when nothing was deleted, and then no undo step is made.
    if (::deleteKey(next, currentFrame))
        changeTimeline(std::move(next));
}

void KeysCommands::previousKey()
{
    // A frame of 0 means there is no key on that side, so the frame shown stays.
    if (const int frame = previousKeyFrame(*keys, currentFrame))
        showFrame(frame);
}

void KeysCommands::nextKey()
{
    if (const int frame = nextKeyFrame(*keys, currentFrame))
        showFrame(frame);
}

void KeysCommands::goToFrame()
{
    // The frame shown is selected: a frame typed replaces it.
    std::string text;
    if (!askWithTextSelected(GO_TO_FRAME_TITLE, "Frame (1 to " + std::to_string(keys->length) + "):",
                             std::to_string(currentFrame), text))
        return;
    int frame = 0;
    if (!readTypedFrame(text, keys->length, frame)) {
        windows.reporter().error("\"" + text + "\" is not a frame from 1 to " +
                                 std::to_string(keys->length) + ".");
        return;
    }
    showFrame(frame);
}

void KeysCommands::play()
{
    if (isPlaying) {
        stopPlaying();
        return;
    }
    // The balls and Play would both move the pose: one at a time.
    ModelerApplication* app = ModelerApplication::Instance();
    if (app->IsAnimating()) {
        animateItem->clear();
        app->animating = false;
        // Closes the action the balls were making, so their movement is not joined to what comes
        // next.
        windows.edits().endAction();
    }
    isPlaying = true;
    // From the last frame there is nothing left to play: from the start.
    if (currentFrame >= keys->length)
        showFrame(1);
    // Taken after the possible jump to frame 1, so the first tick counts on from the frame really
    // shown.
    playPosition = currentFrame;
    refreshWindow();
}

bool KeysCommands::playTick()
{
    if (!isPlaying)
        return false;
    const int last = keys->length;
    // A frame shown otherwise while playing (the slider dragged) is where
    // Play goes on from.
    if (int(playPosition) != currentFrame)
        playPosition = currentFrame;
    playPosition += speed;
    // The wrap waits for last + 1 so that the last frame gets its full time, and it keeps the
    // overshoot. With 24 frames at speed 1.5, 24 becomes 25.5, and 1 + fmod(24.5, 24) gives 1.5,
    // which shows frame 1.
    if (loopPlayback && playPosition >= last + 1)
        playPosition = 1 + std::fmod(playPosition - 1, double(last));
    // Without looping a fast step can pass the end, so the last frame is shown instead.
    const int frame = std::min(int(playPosition), last);
    if (frame != currentFrame)
        showFrame(frame);
    if (!loopPlayback && frame >= last)
        stopPlaying();
    return true;
}

void KeysCommands::stopPlaying()
{
    if (!isPlaying)
        return;
    isPlaying = false;
    refreshWindow();
}

void KeysCommands::openAnimationFile()
{
    openChosenFile(openChooser, windows.reporter(), [this](const char* path) { return openAnimationFile(path); });
}

bool KeysCommands::saveAnimationFile()
{
    return saveChosenFile(saveChooser, windows.reporter(),
                          [this](const char* path, std::string&) { return saveAnimationFileTo(path); });
}

void KeysCommands::showTimeline()
{
    // Made on first use and then kept, so it is placed only once and a later call leaves it where
    // the user moved it.
    if (!timelineWindow) {
        timelineWindow = std::make_unique<TimelineWindow>(*this);
        // Below the controls window, clear of its menu bar: its frame's
        // height is what the window manager adds (the title bar and the
        // borders), about what the Timeline's own title bar needs above it.
        Fl_Window* controls = windows.controlsWindow();
        timelineWindow->window()->position(controls->x(), controls->y() + controls->decorated_h());
    }
    refreshWindow();
    timelineWindow->show();
}

void KeysCommands::hideTimeline()
{
    stopPlaying();
    if (timelineWindow)
        timelineWindow->window()->hide();
}

bool KeysCommands::openAnimationFileFrom(const char* path, Reporter& reporter)
{
    // The file is read into a separate timeline, so a refusal leaves the present keys, selection
    // and undo steps alone.
    Timeline read;
    std::string refusal;
    if (!readAnimationAt(path, ModelerApplication::Instance()->GetNumControls(), read, refusal)) {
        reporter.error(refusal);
        return false;
    }
    useTimeline(std::move(read));
    return true;
}

// Playing stops first, so no tick steps through the new keys. The first endAction closes whatever
// was under way, and the second makes the new keys and the pose of frame 1 a single step.
// savedKeys takes the same pointer, so the animation counts as saved.
void KeysCommands::useTimeline(Timeline timeline)
{
    stopPlaying();
    windows.edits().endAction();
    keys = std::make_shared<const Timeline>(std::move(timeline));
    savedKeys = keys;
    applyFrame(1);
    windows.edits().endAction();
}

bool KeysCommands::openAnimationFile(const char* path)
{
    if (!openAnimationFileFrom(path, windows.reporter()))
        return false;
    showTimeline();
    return true;
}

SaveResult KeysCommands::saveAnimationFileTo(const char* path)
{
    const SaveResult result = writeAnimationFile(path, *keys);
    // Only a full save moves the saved mark; after a failure the keys still count as unsaved.
    if (result == SAVED)
        savedKeys = keys;
    return result;
}

void KeysCommands::showFrame(int frame)
{
    // What changed before, a slider moved say, is a step of its own; the
    // frame shown then is where the next action starts.
    windows.edits().endAction();
    applyFrame(frame);
    windows.edits().frameShown();
}

void KeysCommands::filmSettings()
{
    FilmSettings chosen;
    if (askFilmSettings(keys->film, chosen, windows.reporter()))
        setFilm(chosen);
}

void KeysCommands::setFilm(const FilmSettings& film)
{
    // Returning here keeps an unchanged answer from the dialog from making an empty undo step.
    if (film == keys->film)
        return;
    Timeline next = *keys;
    next.film = film;
    changeTimeline(std::move(next));
    // A film frame shown takes the new shape.
    windows.view()->redraw();
}

void KeysCommands::renderFilm()
{
    // One film is rendered at a time: a second call brings up the window of the first.
    if (filmRender.running()) {
        filmRender.window()->show();
        return;
    }
    if (keys->keys.empty()) {
        windows.reporter().error("There are no keys to film: set a key first.");
        return;
    }
    saveChosenFile(filmChooser, windows.reporter(), [this](const char* path, std::string& why) {
        // A run that cannot start is passed on as a failed open, with its reason in why.
        return filmRender.start(*keys, path, why) ? SAVED : OPEN_FAILED;
    });
}

void KeysCommands::exportGltfFile()
{
    saveChosenFile(gltfChooser, windows.reporter(),
                   [this](const char* path, std::string& why) { return exportGltfFileTo(path, why); });
}

// Draws each frame of the keys through the view into a recording, then writes the recording to the
// path. Without keys one frame is drawn, the pose shown. The pose, frame and animating flag are
// put back before any result is returned from the drawing on.
SaveResult KeysCommands::exportGltfFileTo(const char* path, std::string& why)
{
    const bool keyed = !keys->keys.empty();
    // Refused before drawing, as the command line refuses it, rather than
    // filling the memory and the disk.
    if (keyed && keys->length > MOST_GLTF_FRAMES) {
        why = "a glTF file takes at most " + std::to_string(MOST_GLTF_FRAMES) + " frames, and the animation has " +
              std::to_string(keys->length);
        return WRITE_FAILED;
    }
    ModelerApplication* app = ModelerApplication::Instance();
    ModelerView* view = windows.view();
    // What the user sees comes back once the frames are drawn.
    const Pose shown = app->GetPose();
    const int frameShown = currentFrame;
    // The balls' steps are no part of the file, and move no control meanwhile.
    const bool animating = app->animating;
    app->animating = false;

    GltfRecording recording;
    GltfTarget target(recording);
    const FrameSource frame = view->frameSource();
    // Turns false when endFrame refuses a frame, which ends the loop early; what the user saw is
    // still restored before the failure is returned.
    bool sameTree = true;
    for (int number = 1; number <= (keyed ? keys->length : 1) && sameTree; ++number) {
        if (keyed)
            applyFrame(number);
        target.beginFrame(number, view->camera.viewingMatrix());
        // Declared inside the loop body, so it lasts for one frame's drawing and ends before the
        // next beginFrame.
        TargetInUse use(target);
        frame.drawNow();
        sameTree = target.endFrame();
    }

    app->animating = animating;
    app->SetPose(shown);
    // Set directly, not through applyFrame, which would put the keys' pose over changes the user
    // has made but not keyed.
    currentFrame = frameShown;
    refreshWindow();
    view->redraw();
    if (!sameTree) {
        // Set after the restoring calls, any of which could overwrite errno.
        errno = EINVAL;
        return WRITE_FAILED;
    }
    // A keyed animation is seen as its film, a pose as the view shows it.
    const FilmSettings& film = keys->film;
    // The height is taken as at least 1 so that a view with no height does not divide by zero.
    const double aspectRatio = keyed && film.width > 0 ? double(film.width) / film.height
                                                       : double(view->w()) / std::max(view->h(), 1);
    return writeGltfFile(recording, {aspectRatio, film.fps > 0 ? film.fps : WINDOW_FILM_RATE}, path);
}

bool KeysCommands::setLength(int length)
{
    // A length may not cut off a key: with the last key at frame 40, 39 is refused and 40
    // accepted. Without keys the least is 1.
    if (length < std::max(lastKeyFrame(*keys), 1) || length > LONGEST_TIMELINE)
        return false;
    Timeline next = *keys;
    next.length = length;
    changeTimeline(std::move(next));
    if (currentFrame > length)
        showFrame(length);
    return true;
}

bool KeysCommands::typeLength(const std::string& text)
{
    long long length = 0;
    // The limits are tested before the cast to int; setLength then adds the test against the last
    // key.
    if (readWholeNumber(text, length) && length >= 1 && length <= LONGEST_TIMELINE &&
        setLength(int(length)))
        return true;
    windows.reporter().error("The length is a number of frames from " +
                             std::to_string(std::max(lastKeyFrame(*keys), 1)) + " to " +
                             std::to_string(LONGEST_TIMELINE) + ".");
    return false;
}

// Makes no undo step, since it is how one is put back. The clamp matters when the restored
// animation is shorter than the frame now shown.
void KeysCommands::restoreTimeline(std::shared_ptr<const Timeline> state, int frame)
{
    keys = std::move(state);
    currentFrame = std::clamp(frame > 0 ? frame : currentFrame, 1, keys->length);
    refreshWindow();
}

bool KeysCommands::showsKeyedPose(const ModelState& now, const ModelState& saved) const
{
    if (keys->keys.empty())
        return false;
    // What applyFrame puts on the view, through the same setters, with the
    // channels no key holds as the position file has them: those are the
    // pose's own, not the keys'.
    const Pose shown = poseOfKey(poseAtFrame(*keys, currentFrame, keyPoseOf(Pose{saved.camera, saved.controls})));
    Camera camera;
    setCamera(camera, shown.camera);
    if (!(poseOf(camera) == now.camera) || shown.controls.size() != now.controls.size())
        return false;
    // The keys' values go through the same limits as the sliders. Compared raw, an in-between
    // value outside a control's range would never match the clamped one on the slider.
    for (size_t i = 0; i < now.controls.size(); ++i)
        if (withinControlRange(int(i), shown.controls[i]) != now.controls[i])
            return false;
    return true;
}

void KeysCommands::changeTimeline(Timeline next, bool showPose)
{
    // Closes an action still open, such as a slider being moved, so that it stays a separate step
    // from the change of keys.
    windows.edits().endAction();
    keys = std::make_shared<const Timeline>(std::move(next));
    if (showPose)
        applyFrame(currentFrame);
    windows.edits().endAction();
    refreshWindow();
}

void KeysCommands::applyFrame(int frame)
{
    currentFrame = std::clamp(frame, 1, keys->length);
    if (!keys->keys.empty()) {
        // The pose shown is passed in for the channels that no key holds, which therefore keep
        // their present values.
        applyPose(poseAtFrame(*keys, currentFrame, shownPose()), windows.view());
    }
    refreshWindow();
}

void KeysCommands::refreshWindow()
{
    // Marks that are gone (a key deleted, or undone) are no longer selected.
    selection.erase(std::remove_if(selection.begin(), selection.end(),
                                   [this](const KeyMark& mark) { return !hasMark(*keys, mark); }),
                    selection.end());
    if (timelineWindow)
        timelineWindow->update(*keys, currentFrame, isPlaying, selection);
    updateGhosts();
}

void KeysCommands::updateGhosts()
{
    ModelerView* view = windows.view();
    std::vector<Pose> ghosts;
    if (onionSkin && !keys->keys.empty()) {
        const KeyPose shown = shownPose();
        for (int frame : {previousKeyFrame(*keys, currentFrame), nextKeyFrame(*keys, currentFrame)}) {
            if (frame == 0)
                continue;
            Pose ghost;
            // Only the controls are filled in. The camera keeps its default, so a camera move
            // alone does not make the ghosts differ below.
            ghost.controls = poseAtFrame(*keys, frame, shown).controls;
            ghosts.push_back(std::move(ghost));
        }
    }
    // This runs on every refresh, so the view is redrawn only when the ghosts have really changed.
    if (ghosts != view->ghostPoses) {
        view->ghostPoses = std::move(ghosts);
        view->redraw();
    }
}
