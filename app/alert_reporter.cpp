/*
 * Sends each text to standard error, then to a blocking alert, where "%s" keeps percent signs
 * literal.
 */
#include "app/alert_reporter.h"

#include <FL/fl_ask.H>

void AlertReporter::error(const std::string& text)
{
    standardError.error(text);
    fl_alert("%s", text.c_str());
}

void AlertReporter::diagnostic(const std::string& text)
{
    standardError.diagnostic(text);
    fl_alert("%s", text.c_str());
}
