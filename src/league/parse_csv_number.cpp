#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "league/csv_problem.h"
#include "league/csv_value.h"
#include "league/trim_blanks.h"

namespace vevuz1 {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits of a whole part written with thousands separators ("1,234,567"), without
// them; false when the commas are not every three digits from the right.
bool StripThousands(std::string_view digits, std::string& out) {
  const std::size_t first = digits.find(',');
  if (first == std::string_view::npos) {
    out += digits;
    return true;
  }
  if (first == 0 || first > 3) return false;
  for (std::size_t at = first; at < digits.size(); at += 4) {
    if (digits[at] != ',' || digits.size() - at < 4) return false;
    for (std::size_t i = 1; i <= 3; ++i)
      if (!IsDigit(digits[at + i])) return false;
  }
  for (char c : digits)
    if (c != ',') out += c;
  return true;
}

// The number in the plain form from_chars reads: sign, digits, fraction, exponent. Empty
// when text is not a number as people write one.
std::string PlainNumber(std::string_view text) {
  std::string plain;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    if (text[0] == '-') plain += '-';
    text.remove_prefix(1);
  }
  // A currency sign before the digits, before or after the sign: $-5 or -$5.
  bool currency = false;
  if (!text.empty() && text[0] == '$') {
    currency = true;
    text.remove_prefix(1);
    if (plain.empty() && !text.empty() && (text[0] == '+' || text[0] == '-')) {
      if (text[0] == '-') plain += '-';
      text.remove_prefix(1);
    }
  }
  std::size_t whole = 0;
  while (whole < text.size() && (IsDigit(text[whole]) || text[whole] == ',')) ++whole;
  const std::string_view wholePart = text.substr(0, whole);
  text.remove_prefix(whole);
  std::string_view fraction;
  if (!text.empty() && text[0] == '.') {
    std::size_t end = 1;
    while (end < text.size() && IsDigit(text[end])) ++end;
    fraction = text.substr(0, end);
    text.remove_prefix(end);
  }
  const bool digits =
      wholePart.find_first_of("0123456789") != std::string_view::npos || fraction.size() > 1;
  if (!digits || !StripThousands(wholePart, plain)) return "";
  if (wholePart.empty()) plain += '0';
  plain += fraction;
  // An exponent only on a number written plainly: "$1e3" is nobody's amount.
  if (!text.empty() && (text[0] == 'e' || text[0] == 'E') && !currency &&
      wholePart.find(',') == std::string_view::npos) {
    std::size_t end = 1;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    const std::size_t digitsFrom = end;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end == digitsFrom) return "";
    plain += text.substr(0, end);
    text.remove_prefix(end);
  }
  return text.empty() ? plain : "";
}

}  // namespace

ParsedNumber ParseCsvNumber(std::string_view cell, bool whole, bool money) {
  const std::string_view text = TrimBlanks(cell);
  if (text.empty()) return {};
  // Plain digits, what most cells hold: exact in a double, in range of a 16-bit word.
  if (text.size() <= 4) {
    int value = 0;
    bool digits = true;
    for (char c : text) {
      digits = digits && IsDigit(c);
      value = value * 10 + (c - '0');
    }
    if (digits) return {static_cast<double>(value), ""};
  }
  // A decimal written plainly, as export writes one, is read as it stands.
  if (!whole) {
    bool plainDecimal = true;
    for (std::size_t i = 0; plainDecimal && i < text.size(); ++i) {
      const char c = text[i];
      plainDecimal = IsDigit(c) || c == '.' || (c == '-' && i == 0);
    }
    double value = 0;
    if (plainDecimal) {
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec == std::errc() && end == text.data() + text.size()) return {value, ""};
    }
  }
  // A count is no amount: no currency sign.
  const std::string plain =
      whole && text.find('$') != std::string_view::npos ? "" : PlainNumber(text);
  double value = 0;
  std::from_chars_result read{};
  if (!plain.empty()) read = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (plain.empty() || read.ec == std::errc::invalid_argument ||
      read.ptr != plain.data() + plain.size()) {
    if (whole) return {0, QuoteValue(cell) + " is not a whole number"};
    return {0, QuoteValue(cell) + " is not a number" +
                   (money ? " (an amount is written 1234.50, or $1,234.50)" : "")};
  }
  if (read.ec == std::errc::result_out_of_range) {
    return {0, QuoteValue(cell) + " is beyond the numbers a field can hold"};
  }
  if (whole) {
    if (value != std::trunc(value)) return {0, QuoteValue(cell) + " is not a whole number"};
    if (value < INT16_MIN || value > INT16_MAX) {
      return {0, QuoteValue(cell) + " does not fit the field (a whole number from -32768 to " +
                     "32767)"};
    }
  }
  return {value, ""};
}

}  // namespace vevuz1
