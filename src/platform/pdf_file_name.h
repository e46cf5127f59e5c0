#pragma once
// The name of the PDF file a report gets in a folder: what the report is called, made fit
// for a file name, and the local time it started, to the minute; from the second report
// of a minute on, its count:
//   player-phonebook-2026-12-21-1015.pdf, player-phonebook-2026-12-21-1015-2.pdf, ...

#include <ctime>
#include <string>
#include <string_view>

namespace vevuz1 {

// The report's name in lower case, its words (runs of ASCII letters and digits) joined by
// '-', at most 60 characters; "report" when no word is left.
std::string ReadableFileWord(std::string_view reportName);

// count 1 is the first file of the minute, and has no count in its name.
std::string PdfFileName(std::string_view reportName, const std::tm& started, int count);

}  // namespace vevuz1
