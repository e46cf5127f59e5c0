/*
 * Joins cells into CSV records, copying a cell as it is unless its content calls for quotes.
 * AppendCsvRecord tells AppendCsvCell when a cell is alone, which matters only for an empty one.
 */
#include "league/write_csv.h"

namespace vevuz1 {
namespace {

bool NeedsQuotes(std::string_view cell) {
  // front and back below need at least one character.
  if (cell.empty()) return false;
  for (char c : cell)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return blank(cell.front()) || blank(cell.back());
}

}  // namespace

void AppendCsvCell(std::string& out, std::string_view cell, bool alone) {
  // A record of one empty cell would be a blank line, which readers skip.
  if (!(alone && cell.empty()) && !NeedsQuotes(cell)) {
    out += cell;
    return;
  }
  out += '"';
  // Each pass copies up to and including a quote, then adds its double: 12 "B" ST comes out as "12
  // ""B"" ST".
  for (std::size_t quote; (quote = cell.find('"')) != std::string_view::npos;) {
    out.append(cell.substr(0, quote + 1));
    out += '"';
    cell.remove_prefix(quote + 1);
  }
  out += cell;
  out += '"';
}

void AppendCsvRecord(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    AppendCsvCell(out, cells[i], cells.size() == 1);
  }
  out += "\r\n";
}

}  // namespace vevuz1
