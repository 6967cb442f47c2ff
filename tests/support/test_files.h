// Where the tests find the files committed beside them, and where they put
// the files they write.
#pragma once

#include <set>
#include <string>
#include <vector>

// The source tree's root: $MODELER_SOURCE_DIR, which CTest sets, or else
// the folder this program was built from.
std::string sourceDir();

// The scene file's header (the format line, the camera, the light) as the
// committed tests/expected/posed_robot.ray has it: everything before its
// first block. The one copy the tests hold.
std::string sceneHeader();

// A path of the current test's own in the temporary folder: `prefix`, the
// suite and test names ('/' of parameterised names made '_'), the process
// id, then `extension`. Nothing is created or removed.
std::string testFilePath(const std::string& prefix, const std::string& extension);

// The whole of file `path`, byte for byte; empty when it cannot be read.
std::string contentsOf(const std::string& path);

// The same as bytes, for files that are not text.
std::vector<unsigned char> fileBytes(const std::string& path);

// Writes `text` to `path` byte for byte, in place of what it held.
void writeText(const std::string& path, const std::string& text);

// The names in `folder`, hidden ones too; empty when it cannot be read.
std::set<std::string> namesIn(const std::string& folder);

// Folders a test makes under its own path, numbered (a test's own path is
// the same for every call), and removed with what they hold when it ends.
class ScratchFolders {
public:
    ScratchFolders() = default;
    ~ScratchFolders();
    ScratchFolders(const ScratchFolders&) = delete;
    ScratchFolders& operator=(const ScratchFolders&) = delete;

    std::string make(const std::string& name);

private:
    std::vector<std::string> folders;
};
