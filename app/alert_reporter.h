// The windows' reporter: the text in an alert box, and on standard error
// first, as the command line would put it, so a terminal shows it too and
// it is there before the box waits for its button.
#pragma once

#include "export/reporter.h"

class AlertReporter : public Reporter {
public:
    void error(const std::string& text) override;
    void diagnostic(const std::string& text) override;

private:
    StandardErrorReporter standardError;
};
