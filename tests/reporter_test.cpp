#include "export/reporter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Every line of an alert's text is a line of its own on standard error,
// each after the program's name, so a terminal shows which program spoke.
TEST(ReportLines, EachLineOfTheTextFollowsTheProgramsName)
{
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"Error opening file.", "modeler: Error opening file.\n"},
        {"Couldn't save view.bmp.\nThe disk is full.",
         "modeler: Couldn't save view.bmp.\nmodeler: The disk is full.\n"},
        {"ends with its line\n", "modeler: ends with its line\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ostringstream out;
        writeReportLines(out, c.text);
        EXPECT_EQ(out.str(), c.written);
    }
}

TEST(StandardErrorReporter, AnErrorIsPrefixedAndADiagnosticKeepsItsOwnForm)
{
    StandardErrorReporter reporter;
    testing::internal::CaptureStderr();
    reporter.error("out.png: No such file or directory");
    reporter.diagnostic("Error: couldn't read position file a.pos");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "modeler: out.png: No such file or directory\n"
              "Error: couldn't read position file a.pos\n");
}

}  // namespace
