#include "timeline/edit_history.h"

bool operator==(const ModelState& a, const ModelState& b)
{
    // Unchanged keys are the same object; others are compared whole.
    const bool sameKeys = a.timeline == b.timeline ||
                          (a.timeline && b.timeline && *a.timeline == *b.timeline);
    return a.controls == b.controls && a.camera == b.camera && sameKeys && a.frame == b.frame;
}

bool operator!=(const ModelState& a, const ModelState& b)
{
    return !(a == b);
}

EditHistory::EditHistory(std::size_t stepLimit) : stepLimit(stepLimit > 0 ? stepLimit : 1)
{
}

void EditHistory::clear(const ModelState& state)
{
    steps.clear();
    done = 0;
    settled = state;
    runOpen = false;
}

bool EditHistory::settle(const ModelState& now)
{
    runOpen = false;
    if (now == settled)
        return false;
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(done), steps.end());
    steps.push_back(Step{settled, now});
    // The oldest step goes first, so memory stays bounded however long the
    // session runs.
    if (steps.size() > stepLimit)
        steps.pop_front();
    done = steps.size();
    settled = now;
    return true;
}

bool EditHistory::settleRun(const ModelState& now)
{
    if (!runOpen || steps.empty() || done != steps.size()) {
        runOpen = settle(now);
        return runOpen;
    }
    if (now == settled)
        return false;
    settled = now;
    // A run that ends where it began (three notches forward, three back)
    // changed nothing, so it is no step.
    if (steps.back().before == now) {
        steps.pop_back();
        done = steps.size();
        runOpen = false;
        return true;
    }
    steps.back().after = now;
    return true;
}

const ModelState* EditHistory::undo()
{
    runOpen = false;
    if (!canUndo())
        return nullptr;
    --done;
    settled = steps[done].before;
    return &settled;
}

const ModelState* EditHistory::redo()
{
    runOpen = false;
    if (!canRedo())
        return nullptr;
    settled = steps[done].after;
    ++done;
    return &settled;
}
