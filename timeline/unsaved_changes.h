// Whether leaving now would lose work: the pose and the camera against the
// last position file opened or saved (or the start, when there was none),
// and whatever else has work of its own to lose. No toolkit here; the
// question at Exit is in exit_question.cpp.
#pragma once

#include <functional>
#include <vector>

#include "timeline/edit_history.h"

class UnsavedChanges {
public:
    // The pose and the camera as a position file now holds them: opened,
    // saved, or the start.
    void markSaved(const ModelState& state);

    // Another part of the program with work to lose (an animation's keys,
    // say) adds its own test: true while it has changes not yet saved.
    // Exit asks its question while the pose differs or any test says so.
    void addSource(std::function<bool()> hasUnsavedChanges);

    // A part of the program that can give the pose back (the keys, at the
    // frame they show) adds its test of the state and the state last
    // marked saved: while it is true, the pose shown is no unsaved change;
    // opening an animation is none.
    void addPoseKeeper(std::function<bool(const ModelState&, const ModelState&)> keepsPose);

    // True when the pose or the camera of `now` differs from the state
    // last marked saved and no pose keeper has it; the keys `now` holds
    // are an added source's.
    bool poseChanged(const ModelState& now) const;

    // True when the pose has changed, or any added source has unsaved
    // changes.
    bool any(const ModelState& now) const;

private:
    ModelState saved;
    std::vector<std::function<bool()>> sources;
    std::vector<std::function<bool(const ModelState&, const ModelState&)>> poseKeepers;
};
