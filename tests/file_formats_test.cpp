// The table of file formats against the names it must tell apart, the
// headers it names and the desktop files that declare its types.
#include <gtest/gtest.h>
#include <fnmatch.h>

#include <regex>
#include <set>
#include <string>

#include "support/test_files.h"
#include "text/file_formats.h"

namespace {

// The expected values are addresses of the table's own rows and EXPECT_EQ compares pointers, so
// formatOfName must return the row itself, not an equal copy, and null for a name of no format. In
// "pose.pos.png" the last suffix decides.
TEST(FileFormats, EachNameIsTheFormatOfItsSuffixInAnyCase)
{
    const struct {
        const char* name;
        const FileFormat* format;
    } cases[] = {
        {"pose.pos", &fileFormat(FileKind::POSITION)},  {"/a b/POSE.Pos", &fileFormat(FileKind::POSITION)},
        {"wave.anim", &fileFormat(FileKind::ANIMATION)}, {"WAVE.ANIM", &fileFormat(FileKind::ANIMATION)},
        {"scene.ray", &fileFormat(FileKind::SCENE)},     {"shot.bmp", &fileFormat(FileKind::BMP)},
        {"shot.PNG", &fileFormat(FileKind::PNG)},        {"pose.pos.png", &fileFormat(FileKind::PNG)},
        // The suffix alone names no file, and what merely holds it is no
        // file of the format.
        {".pos", nullptr},
        {".anim", nullptr},
        {"pose.posx", nullptr},
        {"wave.anim.txt", nullptr},
        {"anim", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatOfName(c.name), c.format);
    }
}

TEST(FileFormats, SuffixesAreOwnAndEachChooserShowsItsFormatsFiles)
{
    std::set<std::string> suffixes;
    for (const FileFormat& format : FILE_FORMATS) {
        SCOPED_TRACE(format.suffix);
        // insert().second is false when the set already holds the suffix. The comparison is
        // case-sensitive, so ".pos" and ".POS" would pass as two.
        EXPECT_TRUE(suffixes.insert(format.suffix).second) << "a second row with this suffix";
        EXPECT_EQ(format.suffix[0], '.');
        // fnmatch returns 0 for a match. For the suffix ".pos" the pattern is tried on "name.pos".
        EXPECT_EQ(fnmatch(format.pattern, (std::string("name") + format.suffix).c_str(), 0), 0)
            << "the chooser's pattern " << format.pattern << " hides the format's files";
        EXPECT_NE(std::string(format.mimeType).find('/'), std::string::npos);
    }
}

// "HEADER: NAME": the header is in the tree and declares NAME.
void expectDeclared(const std::string& function)
{
    // An empty entry means the format has no such function. Whether that is allowed is for the
    // calling test to decide.
    if (function.empty())
        return;
    const size_t colon = function.find(": ");
    // ASSERT leaves only this function, so the caller's loop goes on to the next entry.
    ASSERT_NE(colon, std::string::npos) << "not HEADER: NAME: " << function;
    const std::string header = contentsOf(sourceDir() + "/" + function.substr(0, colon));
    ASSERT_FALSE(header.empty()) << "no header " << function.substr(0, colon);
    // From "a/b.h: readX" the colon is at 5, so the name starts at 7. The \b stops a longer name
    // that ends in readX from matching, and the parenthesis must follow directly. The name enters
    // the pattern unescaped, so it must be a plain identifier.
    const std::regex declaration("\\b" + function.substr(colon + 2) + "\\(");
    EXPECT_TRUE(std::regex_search(header, declaration)) << function;
}

TEST(FileFormats, TheReadersAndWritersNamedAreDeclaredWhereTheTableSays)
{
    for (const FileFormat& format : FILE_FORMATS) {
        SCOPED_TRACE(format.suffix);
        EXPECT_TRUE(*format.writer != '\0') << "every format is written";
        expectDeclared(format.reader);
        expectDeclared(format.writer);
        // What a drop or a file manager opens must be readable.
        EXPECT_TRUE(!format.opens || *format.reader != '\0') << "a format that opens is read";
    }
}

// The types of the rows marked as opening, which both tests of the data files below expect.
// Formats that share a type count once.
std::set<std::string> opensTypes()
{
    std::set<std::string> types;
    for (const FileFormat& format : FILE_FORMATS)
        if (format.opens)
            types.insert(format.mimeType);
    return types;
}

// Collects the first capture group of each match, so `pattern` needs one. Being a set, the result
// ignores order and repeats.
std::set<std::string> allMatches(const std::string& text, const std::regex& pattern)
{
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

// The shared-mime-info package declares each type the program opens, with
// its glob and its description, and nothing else.
TEST(FileFormats, TheMimePackageDeclaresTheTypesThatOpen)
{
    const std::string xml = contentsOf(sourceDir() + "/data/torvel-modeler.xml");
    ASSERT_FALSE(xml.empty());
    // Set equality fails both for a type left out and for one too many.
    EXPECT_EQ(allMatches(xml, std::regex("<mime-type type=\"([^\"]+)\">")), opensTypes());
    for (const FileFormat& format : FILE_FORMATS) {
        if (!format.opens)
            continue;
        SCOPED_TRACE(format.mimeType);
        const size_t start = xml.find(std::string("<mime-type type=\"") + format.mimeType + "\">");
        ASSERT_NE(start, std::string::npos);
        // Cutting at the first closing tag after `start` keeps the globs and comments of later
        // types out of this one's checks.
        const std::string block = xml.substr(start, xml.find("</mime-type>", start) - start);
        EXPECT_EQ(allMatches(block, std::regex("<glob pattern=\"([^\"]+)\"")),
                  std::set<std::string>{std::string("*") + format.suffix});
        // The description is sought as raw text, in a comment element without attributes, so the
        // XML must spell it exactly as the table does.
        EXPECT_NE(block.find(std::string("<comment>") + format.description + "</comment>"), std::string::npos);
    }
}

TEST(FileFormats, TheDesktopEntryAndTheMetadataOpenTheTypesThatOpen)
{
    const std::string entry = contentsOf(sourceDir() + "/data/torvel-modeler.desktop");
    std::smatch line;
    // The newlines on both sides tie the match to a whole line that begins with the key. `line`
    // refers into `entry`, which must therefore outlive it.
    ASSERT_TRUE(std::regex_search(entry, line, std::regex("\nMimeType=([^\n]*)\n")));
    const std::string listed = line[1];
    // Each type counts only with its closing semicolon: "a/b;c/d" would yield just a/b.
    EXPECT_EQ(allMatches(listed, std::regex("([^;]+);")), opensTypes()) << "MimeType=" << listed;

    const std::string metainfo = contentsOf(sourceDir() + "/data/torvel-modeler.metainfo.xml");
    EXPECT_EQ(allMatches(metainfo, std::regex("<mediatype>([^<]+)</mediatype>")), opensTypes());
}

}  // namespace
