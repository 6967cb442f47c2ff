/*
 * Compares states when asked instead of keeping a flag, so a pose changed and put back counts as
 * saved.
 */
#include "app/unsaved_changes.h"

void UnsavedChanges::markSaved(const ModelState& state)
{
    saved = state;
}

void UnsavedChanges::addSource(std::function<bool()> hasUnsavedChanges)
{
    sources.push_back(std::move(hasUnsavedChanges));
}

bool UnsavedChanges::poseChanged(const ModelState& now) const
{
    return now.controls != saved.controls || !(now.camera == saved.camera);
}

bool UnsavedChanges::any(const ModelState& now) const
{
    if (poseChanged(now))
        return true;
    // Sources run only for an unchanged pose, until one answers true.
    for (const std::function<bool()>& source : sources)
        if (source())
            return true;
    return false;
}
