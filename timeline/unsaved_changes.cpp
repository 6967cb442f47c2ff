/*
 * Tells whether leaving would lose work by comparing the current state with a stored copy, then
 * asking the tests other parts registered. A keeper can only excuse a changed pose; a single
 * source is enough to report a loss.
 */
#include "timeline/unsaved_changes.h"

void UnsavedChanges::markSaved(const ModelState& state)
{
    saved = state;
}

void UnsavedChanges::addSource(std::function<bool()> hasUnsavedChanges)
{
    sources.push_back(std::move(hasUnsavedChanges));
}

void UnsavedChanges::addPoseKeeper(std::function<bool(const ModelState&, const ModelState&)> keepsPose)
{
    poseKeepers.push_back(std::move(keepsPose));
}

bool UnsavedChanges::poseChanged(const ModelState& now) const
{
    if (now.controls == saved.controls && now.camera == saved.camera)
        return false;
    // One keeper is enough; with none registered, every difference counts.
    for (const std::function<bool(const ModelState&, const ModelState&)>& keeper : poseKeepers)
        if (keeper(now, saved))
            return false;
    return true;
}

bool UnsavedChanges::any(const ModelState& now) const
{
    if (poseChanged(now))
        return true;
    for (const std::function<bool()>& source : sources)
        if (source())
            return true;
    return false;
}
