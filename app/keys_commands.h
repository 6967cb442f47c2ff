// The Keys menu and the Timeline window's glue: the animation being made
// (timeline/keys.h), the frame shown, Play, and the .anim files. Keys,
// in-betweens and the file format live in timeline/, with no toolkit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "timeline/edit_history.h"
#include "app/film_render.h"
#include "app/kept_chooser.h"
#include "export/save_result.h"
#include "timeline/key_marks.h"
#include "timeline/keys.h"
#include "viewing/camera_pose.h"

class ModelerWindows;
struct Fl_Menu_Item;
class Reporter;
class TimelineWindow;

class KeysCommands {
public:
    explicit KeysCommands(ModelerWindows& windows);
    ~KeysCommands();
    KeysCommands(const KeysCommands&) = delete;
    KeysCommands& operator=(const KeysCommands&) = delete;

    // The Keys menu's rows that show a state: the five easings' radio rows
    // in the order of EVERY_EASING, and the two check rows.
    struct MenuRows {
        Fl_Menu_Item* firstEasing = nullptr;
        Fl_Menu_Item* loopPlayback = nullptr;
        Fl_Menu_Item* onionSkin = nullptr;
    };
    void attachRows(const MenuRows& rows);

    // The menu rows. Set Key, Delete Key and Open Animation File are each
    // one undo step; the others only move the frame shown.
    void setKey();
    void deleteKey();
    // Keys the controls selected in the Controls list, or the camera, alone
    // at the frame shown: one undo step, and the Timeline opens.
    void keySelectedControls();
    void keyCamera();
    // The easing of the key at the frame shown (one undo step when there is
    // one) and of every key set after; a new animation's is Smooth.
    void chooseKeyEasing(Easing easing);
    // Copy Key keeps the selected marks' keys, or else the key at the frame
    // shown; Paste Key puts them at the frame shown (the first of them
    // there), their channels replacing those of a key there (one undo
    // step); Paste Key Mirrored puts them through Mirror Pose's table first.
    void copyKey();
    void pasteKey();
    void pasteKeyMirrored();
    // The marks selected on the Timeline's dope sheet. A click selects one
    // mark, a Shift+click adds it or takes it out again.
    const std::vector<KeyMark>& selectedMarks() const { return selection; }
    void selectMark(const KeyMark& mark, bool adding);
    void clearSelection();
    // Moves the selected marks by `offset` frames, one undo step; when that
    // puts a channel where a key already holds it, asks first. Delete
    // takes the selected marks out, one undo step.
    void moveSelectedMarks(int offset);
    void deleteSelectedMarks();
    // A frame typed in the Timeline's Frame box; false, reported, when it
    // is no frame from 1 to the length.
    bool typeFrame(const std::string& text);
    // Home and End show the first and the last frame, Left and Right step
    // one frame: true when `key` is one of them.
    bool stepKey(int key);

    // Loop Playback: Play goes round from the last frame to the first
    // until it is stopped.
    void setLoopPlayback(bool on);
    // Onion Skin: the view draws the poses of the keys around the frame.
    void setOnionSkin(bool on);
    void previousKey();
    void nextKey();
    void goToFrame();
    // Plays from the frame shown, one frame a tick of the program's timer,
    // to the last frame; chosen while playing, it stops.
    void play();
    void openAnimationFile();
    // True when the keys were saved: not when the chooser was cancelled or
    // the save failed.
    bool saveAnimationFile();
    void showTimeline();
    // The Timeline window goes with the other two when the program ends.
    void hideTimeline();
    // The film's width, height and rate asked in a dialog: one undo step.
    void filmSettings();
    // Asks for the film's file ("Save Film File") and renders every frame
    // of the keys into it at the film settings, in the window "Rendering
    // Film"; chosen while a film renders, it shows that window.
    void renderFilm();
    // Asks for a glTF file ("Save .glb File") and writes the keyed
    // animation there, every frame of the length, or the pose shown when
    // there are no keys; the pose, the camera and the frame shown stay.
    // An animation longer than a glTF file takes is refused, with `why`.
    void exportGltfFile();
    SaveResult exportGltfFileTo(const char* path, std::string& why);
    // Stops a film being rendered, as the program ends: nothing is left.
    void stopFilm() { filmRender.cancel(); }

    // The work of the file rows on a chosen path, without a dialog. Open
    // shows frame 1, or refuses the whole file, false, with one line that
    // says why reported to `reporter` ("NAME: line N: why"). The save
    // leaves the report to its caller.
    bool openAnimationFileFrom(const char* path, Reporter& reporter);
    // The same for a path that came without the dialog, a refusal reported
    // through the windows' reporter; the Timeline window opens on success.
    bool openAnimationFile(const char* path);
    SaveResult saveAnimationFileTo(const char* path);
    // True while the keys differ from those of the last animation file
    // opened or saved, or from a new animation's none.
    bool hasUnsavedKeys() const { return *keys != *savedKeys; }

    // Takes `timeline` in place of the keys, as an opened file's, and shows
    // its frame 1: one undo step.
    void useTimeline(Timeline timeline);

    // Shows frame `frame`'s in-between pose (nothing moves without keys);
    // not an undo step. Frames outside 1 to the length are taken to its ends.
    void showFrame(int frame);
    // A new length, one undo step; false when it is not from the last key's
    // frame (and 1) to the longest animation.
    bool setLength(int length);
    // New film settings, one undo step; nothing when they are the same.
    void setFilm(const FilmSettings& film);
    // The length typed in the Timeline window; false, reported, when it is
    // no whole number the length can take.
    bool typeLength(const std::string& text);

    // Play's next frame, from the timer: true when Play is on. At a speed
    // of 1 a tick shows the next frame; at 0.5 every other tick does, at 2
    // each tick steps two frames. The frames are the film's at any speed.
    bool playTick();
    void setPlaySpeed(double speed);
    double playSpeed() const { return speed; }
    bool playing() const { return isPlaying; }
    void stopPlaying();

    const Timeline& timeline() const { return *keys; }
    int frame() const { return currentFrame; }

    // The keys as an undo step holds them, shared while unchanged, and
    // putting such a state back with the frame it showed (0: the frame
    // shown stays, within the length); the pose is the step's to put back.
    std::shared_ptr<const Timeline> timelineState() const { return keys; }
    void restoreTimeline(std::shared_ptr<const Timeline> state, int frame = 0);

    // True when the pose and camera of `now` are what the keys show at
    // the frame shown, each channel no key holds as in `saved` (the last
    // position file's): the pose then is no unsaved change of its own.
    bool showsKeyedPose(const ModelState& now, const ModelState& saved) const;

    // The Timeline window, once it has been made; null before.
    TimelineWindow* window() const { return timelineWindow.get(); }

private:
    // Replaces the keys with `next` as one undo step, with the pose they
    // give the frame shown when `showPose`.
    void changeTimeline(Timeline next, bool showPose = false);
    // Keys `channels` of the pose shown at the frame shown, with the easing
    // chosen for a new key: one undo step, and the Timeline opens.
    void keyChannels(const KeyChannels& channels);
    // Puts the copied key at the frame shown, as it is or mirrored.
    void paste(bool mirrored);
    // The frame's pose put on the sliders and the camera, as Open Position
    // File puts a file's; no undo step of its own.
    void applyFrame(int frame);
    // The window's slider, frame number, length and marks as they are now,
    // and the onion skin's ghosts.
    void refreshWindow();
    // The view's ghosts: with Onion Skin on, the poses of the keys before
    // and after the frame shown; else none.
    void updateGhosts();


    ModelerWindows& windows;
    std::shared_ptr<const Timeline> keys;
    std::shared_ptr<const Timeline> savedKeys;
    int currentFrame = 1;
    bool isPlaying = false;
    // Where Play is between frames, at speeds other than 1.
    double playPosition = 1.0;
    double speed = 1.0;
    bool loopPlayback = false;
    bool onionSkin = false;
    Easing newKeyEasing = NEW_KEY_EASING;
    MenuRows rows;
    // The keys Copy Key copied, in frame order; none before.
    std::vector<Key> copied;
    std::vector<KeyMark> selection;
    KeptChooser openChooser;
    KeptChooser saveChooser;
    KeptChooser filmChooser;
    KeptChooser gltfChooser;
    FilmRender filmRender;
    std::unique_ptr<TimelineWindow> timelineWindow;
};
