#include "league/write_csv.h"

namespace vevuz1 {
namespace {

bool NeedsQuotes(std::string_view cell) {
  if (cell.empty()) return false;
  if (cell.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return blank(cell.front()) || blank(cell.back());
}

}  // namespace

void AppendCsvRecord(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    const std::string& cell = cells[i];
    // A record of one empty cell would be a blank line, which readers skip.
    const bool alone = cells.size() == 1 && cell.empty();
    if (!alone && !NeedsQuotes(cell)) {
      out += cell;
      continue;
    }
    out += '"';
    for (char c : cell) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += "\r\n";
}

}  // namespace vevuz1
