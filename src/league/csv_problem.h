#pragma once
// What vevuz1-league finds wrong in a CSV file, worded as a compiler words it: the file, the
// line where the record starts, the column, and what is wrong, one line each.

#include <string>
#include <string_view>

namespace vevuz1 {

struct CsvProblem {
  int line = 0;          // 0: the file as a whole
  std::string column;    // empty: the record as a whole
  std::string text;      // what is wrong, with the value it is about
  bool warning = false;  // a value taken with a change (a text cut to its field)
};

// "players.csv:14:BIRTH DATE: TEXT", "players.csv:14: TEXT" or "players.csv: TEXT"; a
// warning's text starts "warning: ". Control characters are written as escapes, so the
// message is one line whatever the file held.
std::string FormatProblem(std::string_view file, const CsvProblem& problem);

// Text for a message line: tab, CR, LF and other control characters as escapes.
std::string EscapeControls(std::string_view text);

// A value as a message quotes it: "SMITH, JOHN", with its control characters as escapes.
std::string QuoteValue(std::string_view utf8);

}  // namespace vevuz1
