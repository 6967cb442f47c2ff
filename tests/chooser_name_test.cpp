/*
 * Checks the text and cursor rewriting around a file chooser's name field, with plain values and
 * no window opened. A NameField holds the text with position and mark as byte offsets, equal when
 * nothing is selected. The tables pass such states through anchoredName before the chooser sees
 * them, through cursorAfterRewrite once it has changed the text, and through
 * withoutOfferedCompletion to get back what was typed. The expansion test sets environment
 * variables of the whole process and leaves them set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/chooser_name.h"

namespace {

// Position is the cursor and mark the other end of the selection, so field("ab.pos", 1, 3) selects
// "b." with the cursor in front of it.
NameField field(const std::string& text, int position, int mark)
{
    NameField result;
    result.text = text;
    result.position = position;
    result.mark = mark;
    return result;
}

void expectField(const NameField& got, const std::string& text, int position, int mark)
{
    EXPECT_EQ(got.text, text);
    EXPECT_EQ(got.position, position);
    EXPECT_EQ(got.mark, mark);
}

// What the field holds after a key, and what the chooser must see.
TEST(ChooserName, PutsNamesUnderTheShownFolderWithTheCursorInTheName)
{
    struct Case {
        const char* what;
        NameField typed;
        const char* folder;
        NameField sent;
    };
    // Both offsets grow by the length of what goes in front. "/w/start" and the added slash are 9
    // bytes, so 1 becomes 10; "/w" and its slash are 3, so the selection 1 to 3 becomes 4 to 6. An
    // empty folder still puts a slash in front.
    const Case cases[] = {
        {"first key of a bare name", field("p", 1, 1), "/w/start", field("/w/start/p", 10, 10)},
        {"folder shown with a slash", field("po", 2, 2), "/w/start/", field("/w/start/po", 11, 11)},
        {"the root folder", field("p", 1, 1), "/", field("/p", 2, 2)},
        {"the list of file systems", field("t", 1, 1), "", field("/t", 2, 2)},
        {"relative path, cursor inside", field("sub/x.pos", 3, 3), "/w", field("/w/sub/x.pos", 6, 6)},
        {"selection kept", field("ab.pos", 1, 3), "/w", field("/w/ab.pos", 4, 6)},
        {"UTF-8 name, cursor in bytes", field("\xc3\xbc", 2, 2), "/w", field("/w/\xc3\xbc", 5, 5)},
        {"full path untouched", field("/tmp/x", 4, 4), "/w", field("/tmp/x", 4, 4)},
        {"empty field untouched", field("", 0, 0), "/w", field("", 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NameField sent = anchoredName(c.typed, c.folder);
        expectField(sent, c.sent.text, c.sent.position, c.sent.mark);
    }
}

TEST(ChooserName, ExpandsHomeAndVariablesKeepingTheCursorsDistanceFromTheEnd)
{
    // The last argument makes setenv replace a value already present, so the result does not
    // depend on the HOME of whoever runs the test.
    ASSERT_EQ(setenv("HOME", "/home/someone", 1), 0);
    ASSERT_EQ(setenv("CHOOSER_TEST_FOLDER", "/data/poses", 1), 0);
    expectField(anchoredName(field("~/a.pos", 7, 7), "/w"), "/home/someone/a.pos", 19, 19);
    expectField(anchoredName(field("$CHOOSER_TEST_FOLDER/b", 22, 22), "/w"), "/data/poses/b", 13, 13);
    // Expanded to a relative name, it goes under the shown folder as well.
    ASSERT_EQ(setenv("CHOOSER_TEST_FOLDER", "rel", 1), 0);
    expectField(anchoredName(field("$CHOOSER_TEST_FOLDER/c", 22, 22), "/w"), "/w/rel/c", 8, 8);
}

// The chooser replaced the whole text (cursor at 0) or moved to another
// folder: the cursor goes back in front of what followed it.
TEST(ChooserName, PutsTheCursorBackAfterTheChooserRewroteTheText)
{
    struct Case {
        const char* what;
        NameField sent;
        NameField got;
        NameField placed;
    };
    // In "/a/b/../c/name" the cursor at 9 has "/name" after it, 5 bytes, so in the 9 bytes of
    // "/a/c/name" it goes to 4. A selection the chooser made itself is kept.
    const Case cases[] = {
        {"folder normalised, cursor at the end", field("/w/../x", 7, 7), field("/x", 0, 0), field("/x", 2, 2)},
        {"folder normalised, cursor before the name", field("/a/b/../c/name", 9, 9), field("/a/c/name", 0, 0),
         field("/a/c/name", 4, 4)},
        {"what followed the cursor is gone", field("/w/abc", 4, 4), field("/q/x", 0, 0), field("/q/x", 4, 4)},
        {"completion offered, selected", field("/w/st", 5, 5), field("/w/start/", 9, 5), field("/w/start/", 9, 5)},
        {"text unchanged", field("/w/x", 2, 2), field("/w/x", 2, 2), field("/w/x", 2, 2)},
        {"lone slash, list of file systems", field("/", 1, 1), field("", 0, 0), field("/", 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NameField placed = cursorAfterRewrite(c.sent, c.got);
        expectField(placed, c.placed.text, c.placed.position, c.placed.mark);
    }
}

TEST(ChooserName, TellsTheNameTypedFromTheRestTheChooserOffers)
{
    struct Case {
        const char* what;
        NameField shown;
        NameField taken;
    };
    // A selection from 8 to the end at 13 is cut off, whichever end the cursor is on. One that
    // covers the whole text or stops before its end stays.
    const Case cases[] = {
        {"offered rest, cursor behind the typed part", field("/d/taken2.pos", 8, 13), field("/d/taken", 8, 8)},
        {"offered rest, cursor at the end", field("/d/taken2.pos", 13, 8), field("/d/taken", 8, 8)},
        {"nothing selected", field("/d/taken2.pos", 13, 13), field("/d/taken2.pos", 13, 13)},
        {"kept name selected whole", field("/d/last.pos", 11, 0), field("/d/last.pos", 11, 0)},
        {"selection inside the name", field("/d/last.pos", 3, 7), field("/d/last.pos", 3, 7)},
        {"empty field", field("", 0, 0), field("", 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectField(withoutOfferedCompletion(c.shown), c.taken.text, c.taken.position, c.taken.mark);
    }
}

TEST(ChooserName, RefusesOnlyAHomeLongerThanTheChooserTakes)
{
    EXPECT_EQ(homeTooLongMessage(nullptr), "");
    // The limit itself is still accepted, as is an unset HOME, passed as null.
    EXPECT_EQ(homeTooLongMessage(std::string(MAX_CHOOSER_HOME, 'h').c_str()), "");
    const std::string refusal = homeTooLongMessage(std::string(1100, 'h').c_str());
    EXPECT_NE(refusal.find("HOME is 1100 characters long"), std::string::npos) << refusal;
    EXPECT_NE(nameTooLongMessage(2436).find("2436 characters"), std::string::npos);
}

}  // namespace
