/*
 * Runs a path picked in a chooser through the caller's open or save function. Both ways in check
 * HOME before showing the chooser and stop at a null path. Opening leaves failures to the
 * callback, while saving collects the result, errno and reason and reports them here.
 */
#include "app/chosen_file.h"

#include <cerrno>
#include <cstdlib>

#include "app/chooser_name.h"
#include "app/kept_chooser.h"
#include "export/reporter.h"
#include "export/save_reason.h"

bool chooserCanOpen(Reporter& reporter)
{
    const std::string refusal = homeTooLongMessage(std::getenv("HOME"));
    if (refusal.empty())
        return true;
    reporter.error(refusal);
    return false;
}

void reportSaveResult(const char* path, SaveResult result, int error, Reporter& reporter, const std::string& why)
{
    if (const char* message = saveErrorMessage(result))
        reporter.error(std::string(message) + "\n" + path + ": " +
                       (why.empty() ? saveFailureReason(path, result, error) : why));
}

bool openChosenFile(KeptChooser& chooser, Reporter& reporter, const std::function<bool(const char*)>& open,
                    const char* folder)
{
    if (!chooserCanOpen(reporter))
        return false;
    const char* path = folder != nullptr ? chooser.chooseIn(folder) : chooser.choose();
    return path != nullptr && open(path);
}

bool saveChosenFile(KeptChooser& chooser, Reporter& reporter, const SaveToPath& save)
{
    if (!chooserCanOpen(reporter))
        return false;
    const char* path = chooser.choose();
    if (path == nullptr)
        return false;
    std::string why;
    // Cleared so that a failed save that sets no errno is not explained by one left over from the
    // chooser.
    errno = 0;
    const SaveResult result = save(path, why);
    reportSaveResult(path, result, errno, reporter, why);
    return result == SAVED;
}
