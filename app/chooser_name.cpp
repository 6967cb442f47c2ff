#include "app/chooser_name.h"

#include <FL/filename.H>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Roomy enough that an expansion beyond the chooser's limit shows as such
// instead of being cut to fit.
const int EXPANSION_ROOM = 4 * FL_PATH_MAX;

bool needsExpansion(const std::string& text)
{
    return text.find('~') != std::string::npos || text.find('$') != std::string::npos;
}

std::string expanded(const std::string& text)
{
    std::vector<char> buffer(EXPANSION_ROOM);
    fl_filename_expand(buffer.data(), EXPANSION_ROOM, text.c_str());
    return buffer.data();
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Moves both ends of the selection by the change of length in front of
// them: the text before the name grew, the name and what follows stayed.
NameField withPrefixChange(const NameField& field, const std::string& text)
{
    const int growth = int(text.size()) - int(field.text.size());
    NameField result;
    result.text = text;
    result.position = field.position + growth;
    result.mark = field.mark + growth;
    return result;
}

}  // namespace

NameField anchoredName(const NameField& typed, const std::string& folder)
{
    if (typed.text.empty())
        return typed;
    NameField field = typed;
    if (needsExpansion(field.text)) {
        const std::string full = expanded(field.text);
        // The name after the last '/' is what is being typed; whatever the
        // expansion did to the front, the cursor keeps its distance from
        // the end.
        const int fromEnd = int(field.text.size()) - field.position;
        const int markFromEnd = int(field.text.size()) - field.mark;
        field.text = full;
        field.position = std::max(0, int(full.size()) - fromEnd);
        field.mark = std::max(0, int(full.size()) - markFromEnd);
    }
    if (field.text[0] == '/')
        return field;
    std::string base = folder.empty() ? "/" : folder;
    if (base.back() != '/')
        base += '/';
    return withPrefixChange(field, base + field.text);
}

NameField cursorAfterRewrite(const NameField& sent, const NameField& got)
{
    // A lone "/" takes the chooser to its list of file systems, and showing
    // that list empties the field; the "/" typed stays.
    if (got.text.empty() && !sent.text.empty())
        return sent;
    if (got.text == sent.text || got.position != got.mark)
        return got;
    const std::string tail = sent.text.substr(std::min<std::size_t>(sent.position, sent.text.size()));
    NameField placed = got;
    placed.position = endsWith(got.text, tail) ? int(got.text.size() - tail.size()) : int(got.text.size());
    placed.mark = placed.position;
    return placed;
}

NameField withoutOfferedCompletion(const NameField& field)
{
    const int start = std::min(field.position, field.mark);
    const int end = std::max(field.position, field.mark);
    if (start == end || start == 0 || end != int(field.text.size()))
        return field;
    NameField typed;
    typed.text = field.text.substr(0, start);
    typed.position = typed.mark = start;
    return typed;
}

std::string nameTooLongMessage(std::size_t length)
{
    return "That name is too long for the file chooser: " + std::to_string(length) +
           " characters, and it takes at most " + std::to_string(MAX_CHOOSER_NAME) + ".";
}

std::string homeTooLongMessage(const char* home)
{
    if (home == nullptr || std::strlen(home) <= std::size_t(MAX_CHOOSER_HOME))
        return "";
    return "The file chooser cannot open: HOME is " + std::to_string(std::strlen(home)) +
           " characters long, and it takes at most " + std::to_string(MAX_CHOOSER_HOME) +
           ". Start the modeler with a shorter HOME.";
}
