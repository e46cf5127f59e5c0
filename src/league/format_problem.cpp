#include <cstdio>

#include "league/csv_problem.h"

namespace vevuz1 {
namespace {

// Tab, CR and LF by their usual escapes, other control characters and DEL in hex; UTF-8 of
// anything else is left as it is.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (code < 0x20 || code == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", code);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  return Escaped(text);
}

std::string FormatProblem(std::string_view file, const CsvProblem& problem) {
  std::string out = Escaped(file) + ":";
  if (problem.line > 0) out += std::to_string(problem.line) + ":";
  if (!problem.column.empty()) out += Escaped(problem.column) + ":";
  out += " ";
  if (problem.warning) out += "warning: ";
  return out + Escaped(problem.text);
}

std::string QuoteValue(std::string_view utf8) {
  return "\"" + std::string(utf8) + "\"";
}

}  // namespace vevuz1
