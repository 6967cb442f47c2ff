// The undo history of the model: every control value and every camera
// parameter, one step per finished user action. It needs no window: the
// application hands it the whole state whenever an action ends and puts
// back the state that undo or redo gives.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "viewing/camera_pose.h"
#include "timeline/keys.h"

// What one undo step gives back, exactly as the application held it.
struct ModelState {
    std::vector<double> controls;
    CameraPose camera;
    // The keys, shared by the states of the steps that did not change them,
    // and the frame shown: undo gives back the frame with the pose it shows.
    std::shared_ptr<const Timeline> timeline;
    int frame = 1;
};

bool operator==(const ModelState& a, const ModelState& b);
bool operator!=(const ModelState& a, const ModelState& b);

class EditHistory {
public:
    // Enough steps for a long session; each step is two states of a few
    // hundred bytes, so the whole history stays well under a megabyte.
    static constexpr std::size_t DEFAULT_STEP_LIMIT = 256;

    explicit EditHistory(std::size_t stepLimit = DEFAULT_STEP_LIMIT);

    // Forgets every step; `state` is where the next action starts from.
    void clear(const ModelState& state);

    // An action has ended with the model in `now`. When that differs from
    // the state the last action left, it becomes one step from there to
    // `now`, and whatever could be redone is dropped; when it does not, the
    // action changed nothing and makes no step. What happened in between
    // (every event of a drag) is never seen, so a whole drag is one step.
    // True when a step was made.
    // Any settle also ends a run of steps (settleRun).
    bool settle(const ModelState& now);
    // One step of a run that is one undo step as a whole (the notches of
    // the mouse wheel): while nothing else has been settled since the
    // run's last step, `now` becomes the end of the run's step; otherwise
    // a new run starts with a step of its own. A run back where it began
    // is no step. True when a step was made or changed.
    bool settleRun(const ModelState& now);

    // The model moved without an edit of its own (a frame of the keys
    // shown): no step is made, and the next action starts from `now`.
    void moveTo(const ModelState& now)
    {
        settled = now;
        runOpen = false;
    }

    bool canUndo() const { return done > 0; }
    bool canRedo() const { return done < steps.size(); }
    std::size_t undoSteps() const { return done; }
    std::size_t redoSteps() const { return steps.size() - done; }

    // The state to put back, or null when there is nothing to undo or
    // redo. The next action starts from it.
    const ModelState* undo();
    const ModelState* redo();

private:
    struct Step {
        ModelState before;
        ModelState after;
    };

    // steps[0, done) can be undone, steps[done, end) redone.
    std::deque<Step> steps;
    std::size_t done = 0;
    std::size_t stepLimit;
    ModelState settled;
    // The last step is a run's, and it may grow.
    bool runOpen = false;
};
