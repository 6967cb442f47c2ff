// How the program tells the user that something failed: one channel that
// a terminal shows as lines on standard error and a window as an alert
// box. The command line reports on standard error alone; the windows show
// an alert and put the same text on standard error, for a person who
// started the program from a terminal.
#pragma once

#include <iosfwd>
#include <string>

class Reporter {
public:
    virtual ~Reporter() = default;

    // A failure, in the words the user reads. On standard error each line
    // of the text follows "modeler: ".
    virtual void error(const std::string& text) = 0;
    // A failure whose line on standard error has a fixed form of its own
    // ("Error: couldn't read position file NAME"): the first line of the
    // text goes there as it is, any later ones after "modeler: ".
    virtual void diagnostic(const std::string& text) = 0;
};

// Each line of `text` after "modeler: ", one line each.
void writeReportLines(std::ostream& out, const std::string& text);

// The command line's reporter.
class StandardErrorReporter : public Reporter {
public:
    void error(const std::string& text) override;
    void diagnostic(const std::string& text) override;
};
