#include "batch/output_clashes.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "batch/frame_outputs.h"
#include "export/path_parts.h"
#include "export/regular_file.h"

namespace {

// Each frame's name in a folder of its own is looked up on disk: so many
// take seconds, and the run says why it has not started.
const long long FRAMES_WORTH_A_NOTICE = 20000;

// A file as the run names it: the option that gives it, the name, and for
// a pattern's frame its number.
struct Named {
    std::string option;
    std::string name;
    int frame = 0;
    bool output = false;
};

std::string described(const Named& file)
{
    std::string text = "the " + file.option + " file '" + file.name + "'";
    if (file.frame > 0)
        text += " (frame " + std::to_string(file.frame) + ")";
    return text;
}

std::string clashLine(const Named& output, const Named& other)
{
    return described(output) + " is " + described(other);
}

std::string resolvedFolder(const std::string& folder)
{
    char resolved[PATH_MAX];
    return realpath(folder.c_str(), resolved) != nullptr ? std::string(resolved) : folder;
}

// Where a name puts its file: the resolved folder and the last name of the
// file its links lead to.
std::pair<std::string, std::string> placeOf(const std::string& name)
{
    std::string file = fileBehindLinks(name);
    if (file.empty())
        file = name;
    return {resolvedFolder(folderOf(file)), nameOf(file)};
}

using Identity = std::pair<dev_t, ino_t>;

// One output's frames [1, last], and the names that read as one of them.
struct FrameSet {
    Named output;        // the option and the pattern as given
    FramePattern pattern;
    int first = 1;
    int last = 1;
    std::string folder;  // resolved, for a pattern whose folder holds no number
    std::string stem;    // the pattern's text before the number, in its last name

    bool numbered() const { return !pattern.number.empty(); }
    bool folderFixed() const { return pattern.after.find('/') == std::string::npos; }

    // The frame whose name in `folder` is `name`; 0 for none.
    int frameOf(const std::string& name) const
    {
        const std::string& after = pattern.after;
        if (name.size() <= stem.size() + after.size() || name.compare(0, stem.size(), stem) != 0 ||
            name.compare(name.size() - after.size(), after.size(), after) != 0)
            return 0;
        const std::string middle = name.substr(stem.size(), name.size() - stem.size() - after.size());
        // The number's digits, past the padding and the sign a pattern's
        // flags put before them; the name made from it decides.
        const size_t digits = middle.find_first_of("123456789");
        if (digits == std::string::npos || middle.size() - digits > 10)
            return 0;
        const long long number = std::atoll(middle.c_str() + digits);
        if (number < first || number > last)
            return 0;
        const std::string made = frameName(pattern, int(number));
        return nameOf(made) == name ? int(number) : 0;
    }

    bool makes(const std::pair<std::string, std::string>& place) const
    {
        return place.first == folder && frameOf(place.second) > 0;
    }
};

class ClashFinder {
public:
    explicit ClashFinder(const Options& options)
        : range(options.frames > 0 ? requestedRange(options.range, options.frames) : FrameRange{1, 1}),
          quiet(options.quiet)
    {
    }

    void addInput(const std::string& option, const std::string& name)
    {
        if (!name.empty())
            addSingle({"--" + option, name, 0, false});
    }

    void addOutput(const std::string& option, const std::string& name, const Output& output)
    {
        if (!output.wanted || keepsNothing(output.path(range.first)))
            return;
        if (output.standardOutput) {
            addSingle({"--" + option, output.path(range.first), 0, true});
            return;
        }
        const Named given{"--" + option, name, 0, true};
        if (!output.pattern.number.empty() && range.count() > 1) {
            FrameSet set{given, output.pattern, range.first, range.last, "", ""};
            if (set.folderFixed()) {
                set.folder = resolvedFolder(folderOf(output.pattern.before + "0"));
                set.stem = nameOf(output.pattern.before);
                addFramesFound(set);
                sets.push_back(set);
                return;
            }
            if (range.count() >= FRAMES_WORTH_A_NOTICE && !quiet)
                std::cerr << "modeler: checking the " << range.count() << " frames' names of "
                          << given.option << " for clashes" << std::endl;
            for (int frame = range.first; frame <= range.last && clash.empty(); ++frame)
                addSingle({given.option, frameName(output.pattern, frame), frame, true});
            return;
        }
        addSingle({given.option, frameName(output.pattern, range.first), 0, true});
    }

    // The first clash, once every file is in.
    std::string found()
    {
        for (size_t i = 0; i < sets.size() && clash.empty(); ++i)
            for (size_t j = i + 1; j < sets.size() && clash.empty(); ++j)
                compareSets(sets[i], sets[j]);
        return clash;
    }

private:
    static bool keepsNothing(const std::string& name)
    {
        struct stat status;
        return stat(name.c_str(), &status) == 0 && isNullOrFullDevice(status);
    }

    static bool prefixOfEither(const std::string& a, const std::string& b)
    {
        const size_t length = std::min(a.size(), b.size());
        return a.compare(0, length, b, 0, length) == 0;
    }

    static bool suffixOfEither(const std::string& a, const std::string& b)
    {
        const size_t length = std::min(a.size(), b.size());
        return a.compare(a.size() - length, length, b, b.size() - length, length) == 0;
    }

    void sameFile(const Named& first, const Named& second)
    {
        if (!clash.empty() || (!first.output && !second.output))
            return;
        clash = first.output ? clashLine(first, second) : clashLine(second, first);
    }

    void addIdentity(const Named& file, const std::string& path)
    {
        struct stat status;
        if (stat(path.c_str(), &status) != 0)
            return;
        const Identity identity{status.st_dev, status.st_ino};
        const auto known = identities.find(identity);
        if (known == identities.end())
            identities.emplace(identity, file);
        else
            sameFile(file, known->second);
    }

    void addSingle(const Named& file)
    {
        addIdentity(file, file.name);
        const auto place = placeOf(file.name);
        const auto known = singlePlaces.find(place.first + '\0' + place.second);
        if (known != singlePlaces.end())
            sameFile(file, singles[known->second].first);
        else
            singlePlaces.emplace(place.first + '\0' + place.second, singles.size());
        for (const FrameSet& set : sets)
            if (set.makes(place))
                sameFile(file, {set.output.option, frameName(set.pattern, set.frameOf(place.second)),
                                set.frameOf(place.second), true});
        singles.emplace_back(file, place);
    }

    // The frames that already exist, found in their folder rather than
    // looked up one number at a time.
    void addFramesFound(const FrameSet& set)
    {
        DIR* listing = opendir(set.folder.c_str());
        if (listing == nullptr)
            return;
        while (dirent* entry = readdir(listing)) {
            const int frame = set.frameOf(entry->d_name);
            if (frame > 0)
                addIdentity({set.output.option, frameName(set.pattern, frame), frame, true},
                            set.folder + "/" + entry->d_name);
        }
        closedir(listing);
        for (const auto& single : singles)
            if (set.makes(single.second))
                sameFile(single.first, {set.output.option,
                                        frameName(set.pattern, set.frameOf(single.second.second)),
                                        set.frameOf(single.second.second), true});
    }

    // Two patterns in one folder: a frame name of one read as a frame of
    // the other. Only names are made here, no file is looked up.
    void compareSets(const FrameSet& first, const FrameSet& second)
    {
        // Equal names start with the one stem or the other and end with the
        // one tail or the other, which most pairs (.png and .ray) do not.
        if (first.folder != second.folder || !prefixOfEither(first.stem, second.stem) ||
            !suffixOfEither(first.pattern.after, second.pattern.after))
            return;
        for (int frame = first.first; frame <= first.last; ++frame) {
            const std::string name = nameOf(frameName(first.pattern, frame));
            const int other = second.frameOf(name);
            if (other > 0) {
                sameFile({first.output.option, frameName(first.pattern, frame), frame, true},
                         {second.output.option, frameName(second.pattern, other), other, true});
                return;
            }
        }
    }

    FrameRange range;
    bool quiet;
    std::map<Identity, Named> identities;
    std::vector<std::pair<Named, std::pair<std::string, std::string>>> singles;
    // The first single of each place (folder, NUL, name), so that each name
    // is compared with all before it at once: many frames of a pattern
    // with the number in a folder's name are singles.
    std::unordered_map<std::string, size_t> singlePlaces;
    std::vector<FrameSet> sets;
    std::string clash;
};

}  // namespace

std::string outputClash(const Options& options)
{
    FrameOutputs outputs;
    std::string failure;
    if (!readOutputs(options, outputs, failure))
        return std::string();
    ClashFinder finder(options);
    finder.addInput("pose", options.pose);
    finder.addInput("animation", options.animation);
    finder.addOutput("ray", options.ray, outputs.scene);
    finder.addOutput("render", options.render, outputs.picture);
    finder.addOutput("gltf", options.gltf, outputs.gltf);
    return finder.found();
}
