/*
 * Writes failure texts to standard error line by line; an error gets the prefix on every line,
 * while a diagnostic's first line goes out bare and only its later lines are prefixed.
 */
#include "export/reporter.h"

#include <iostream>
#include <sstream>

namespace {

const char* const REPORT_PREFIX = "modeler: ";

}  // namespace

void writeReportLines(std::ostream& out, const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    // A final line break adds no empty line, and empty text writes nothing.
    while (std::getline(lines, line))
        out << REPORT_PREFIX << line << '\n';
    out.flush();
}

void StandardErrorReporter::error(const std::string& text)
{
    writeReportLines(std::cerr, text);
}

void StandardErrorReporter::diagnostic(const std::string& text)
{
    // The first line has its fixed form; any later ones are reports.
    const size_t end = text.find('\n');
    std::cerr << text.substr(0, end) << std::endl;
    if (end != std::string::npos)
        writeReportLines(std::cerr, text.substr(end + 1));
}
