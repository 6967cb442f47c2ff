#include "app/unsaved_changes.h"

void UnsavedChanges::markSaved(const ModelState& state)
{
    saved = state;
}

void UnsavedChanges::addSource(std::function<bool()> hasUnsavedChanges)
{
    sources.push_back(std::move(hasUnsavedChanges));
}

bool UnsavedChanges::any(const ModelState& now) const
{
    if (now != saved)
        return true;
    for (const std::function<bool()>& source : sources)
        if (source())
            return true;
    return false;
}
