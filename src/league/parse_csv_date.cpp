#include <array>

#include "league/csv_problem.h"
#include "league/csv_value.h"
#include "league/league_plan.h"
#include "league/trim_blanks.h"

namespace vevuz1 {
namespace {

// A stored date keeps its year as one byte over 1900.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 1900 + 255;

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The three digit runs of text split at `separator`; false when there are not three or any
// is not 1 to 4 digits.
bool Pieces(std::string_view text, char separator, std::array<std::string_view, 3>& pieces) {
  for (std::size_t n = 0; n < pieces.size(); ++n) {
    const std::size_t end = text.find(separator);
    if ((end == std::string_view::npos) != (n + 1 == pieces.size())) return false;
    const std::string_view piece = text.substr(0, end);
    if (piece.empty() || piece.size() > 4) return false;
    for (const char c : piece) {
      if (c < '0' || c > '9') return false;
    }
    pieces[n] = piece;
    if (end != std::string_view::npos) text.remove_prefix(end + 1);
  }
  return true;
}

// The value of 1 to 4 digits.
int Number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

ParsedDate Fail(std::string_view cell, const std::string& why) {
  return {RecordDate{}, QuoteValue(cell) + why};
}

ParsedDate NotADate(std::string_view cell) {
  return Fail(cell, " is not a date (use YYYY-MM-DD or MM/DD/YYYY)");
}

ParsedDate TwoDigitYear(std::string_view cell, std::string_view year) {
  const std::string yy(year);
  return Fail(cell, " has a two-digit year, which could be 19" + yy + " or 20" + yy +
                        " (write the year in full)");
}

}  // namespace

ParsedDate ParseCsvDate(std::string_view cell) {
  const std::string_view text = TrimBlanks(cell);
  if (text.empty()) return {};

  // YYYY-MM-DD, the form export writes; MM/DD/YYYY, the form people type.
  const bool iso = text.find('-') != std::string_view::npos;
  std::array<std::string_view, 3> pieces;
  if (!Pieces(text, iso ? '-' : '/', pieces)) return NotADate(cell);
  const std::string_view year = iso ? pieces[0] : pieces[2];
  const std::string_view month = iso ? pieces[1] : pieces[0];
  const std::string_view day = iso ? pieces[2] : pieces[1];
  if (month.size() > 2 || day.size() > 2) return NotADate(cell);
  if (year.size() == 2) return TwoDigitYear(cell, year);
  if (year.size() != 4) return NotADate(cell);

  const RecordDate date{Number(year), Number(month), Number(day)};
  // The zero date some systems write for none.
  if (iso && date == RecordDate{}) return {};
  if (date.month > 12 || (!iso && (date.month == 0 || date.day == 0))) return NotADate(cell);
  if (date.year < kFirstYear || date.year > kLastYear) {
    return Fail(cell, " is outside the years a date can hold (" + std::to_string(kFirstYear) +
                          " to " + std::to_string(kLastYear) + ")");
  }
  // A month or a day of 0 is how a stored date says it is not known: exported as numbers,
  // it has to come back as the same numbers.
  const int days = date.month == 0 ? 31 : DaysInMonth(date.year, date.month);
  if (date.day > days) {
    if (date.month == 0 || date.day > 31) return NotADate(cell);
    return Fail(cell, " is not a date (" +
                          std::string(kMonthNames[static_cast<std::size_t>(date.month - 1)]) + " " +
                          std::string(year) + " has " + std::to_string(days) + " days)");
  }
  return {date, ""};
}

}  // namespace vevuz1
