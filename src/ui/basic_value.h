#pragma once
// Numbers typed as answers, read the way the league's BASIC programs always read them.

#include <cstdlib>
#include <string>
#include <string_view>

namespace vevuz1 {

// The number at the start of the text (blanks before it allowed, then an optional sign,
// digits with an optional decimal point, an optional exponent with E or D); 0 when the
// text does not start with one. What follows the number is ignored.
inline double BasicValue(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t begin = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return 0.0;
  std::string number(text.substr(begin, i - begin));
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t expFrom = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > expFrom) {
      number += 'e';
      number += text.substr(i + 1, j - i - 1);
    }
  }
  // strtod saturates to infinity on overflow rather than failing; callers range-check.
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace vevuz1
