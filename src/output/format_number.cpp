#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "output/format_text.h"

namespace vevuz1 {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsDigitPosition(char c) {
  return c == '#' || c == ',';
}

struct PictureLayout {
  std::size_t point = kNone;    // the decimal point, if the picture has one
  std::size_t integerEnd = 0;   // end of the part before the point
  std::size_t digitsBegin = 0;  // first digit position before the point, else integerEnd
  std::size_t integerPositions = 0;
  int decimals = 0;
  bool commas = false;
};

PictureLayout ReadPicture(std::string_view picture) {
  PictureLayout layout;
  layout.point = picture.find('.');
  layout.integerEnd = layout.point == kNone ? picture.size() : layout.point;
  layout.digitsBegin = layout.integerEnd;
  for (std::size_t i = 0; i < layout.integerEnd; ++i) {
    if (!IsDigitPosition(picture[i])) continue;
    if (layout.digitsBegin == layout.integerEnd) layout.digitsBegin = i;
    ++layout.integerPositions;
    if (picture[i] == ',') layout.commas = true;
  }
  if (layout.point != kNone) {
    for (std::size_t i = layout.point + 1; i < picture.size(); ++i) {
      if (picture[i] == '#') ++layout.decimals;
    }
  }
  return layout;
}

// The rounded digits in one text: the whole part at [wholeBegin, wholeEnd), without leading
// zeros ("0" when below 1), and exactly as many decimals as asked for after it.
struct DecimalText {
  std::string all;
  std::size_t wholeBegin = 0;
  std::size_t wholeEnd = 0;

  std::string_view whole() const {
    return std::string_view(all).substr(wholeBegin, wholeEnd - wholeBegin);
  }
  std::string_view fraction() const { return std::string_view(all).substr(wholeEnd); }
};

// Below 1e15 every decimal of up to 15 significant digits survives the trip through a
// double, so reading the value back with 15 digits recovers what was typed (2.675, not
// 2.67499999...) before rounding half away from zero. From 1e15 up a double has at most
// three binary fraction digits, which three fixed decimals give exactly, however long the
// whole part. std::to_chars with a precision gives printf's digits ("%.14e", "%.3f")
// exactly, at a fraction of the cost of printf's arbitrary-precision arithmetic.
DecimalText RoundedDigits(double magnitude, int decimals) {
  // The longest text: a whole part of 309 digits (DBL_MAX), the point and 3 decimals.
  char text[320];
  std::string all;
  std::size_t wholeCount = 0;
  if (magnitude < 1e15) {
    constexpr int kSignificant = 15;
    // d.dddddddddddddde+XX
    char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                              kSignificant - 1)
                    .ptr;
    const char* e = std::find(text, end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    char digits[kSignificant];
    digits[0] = text[0];
    std::copy(text + 2, text + 2 + kSignificant - 1, digits + 1);
    const int placesBefore = exponent + 1;  // digits before the point
    if (placesBefore <= 0) {
      all.assign(1, '0');
      wholeCount = 1;
      all.append(static_cast<std::size_t>(-placesBefore), '0');
      all.append(digits, kSignificant);
    } else {
      wholeCount = static_cast<std::size_t>(placesBefore);
      all.assign(digits, kSignificant);
      if (wholeCount > all.size()) all.resize(wholeCount, '0');
    }
  } else {
    char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, 3).ptr;
    char* point = std::find(text, end, '.');
    wholeCount = static_cast<std::size_t>(point - text);
    all.assign(text, point);
    all.append(point + 1, end);
  }

  // all holds the whole part and every decimal known; keep `decimals` of them, rounding
  // half away from zero on the first one dropped.
  const auto kept = static_cast<std::size_t>(decimals);
  const std::size_t cut = wholeCount + kept;
  const bool roundUp = all.size() > cut && all[cut] >= '5';
  all.resize(cut, '0');
  if (roundUp) {
    std::size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') all[--i] = '0';
    if (i == 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[i - 1];
    }
  }
  DecimalText out;
  out.wholeEnd = all.size() - kept;
  // A whole part of zeros only is its last zero: there is always one before the decimals.
  out.wholeBegin = std::min(all.find_first_not_of('0'), out.wholeEnd - 1);
  out.all = std::move(all);
  return out;
}

void AppendGrouped(std::string& out, std::string_view digits) {
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
}

// A value with no digits to show still keeps the picture's own characters around the
// overflow mark, so a column's "$" or trailing label is not lost.
std::string NotANumber(std::string_view picture, const PictureLayout& layout, double value) {
  std::string out(picture.substr(0, layout.digitsBegin));
  out += '%';
  out += std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  for (std::size_t i = layout.digitsBegin; i < picture.size(); ++i) {
    const char c = picture[i];
    const bool numberPart = c == '#' || i == layout.point || (i < layout.integerEnd && c == ',');
    if (!numberPart) out += c;
  }
  return out;
}

}  // namespace

std::string FormatNumber(std::string_view picture, double value) {
  const PictureLayout layout = ReadPicture(picture);
  if (!std::isfinite(value)) return NotANumber(picture, layout, value);

  const DecimalText digits = RoundedDigits(std::fabs(value), layout.decimals);
  const std::string_view whole = digits.whole();
  const std::string_view fraction = digits.fraction();
  std::string integer;
  integer.reserve(whole.size() + whole.size() / 3 + 1);
  if (value < 0) integer += '-';
  // With no position before the point a value below 1 shows only its decimals (" .250").
  if (whole != "0" || layout.integerPositions > 0) {
    if (layout.commas) {
      AppendGrouped(integer, whole);
    } else {
      integer += whole;
    }
  }

  const std::size_t overflow =
      integer.size() > layout.integerPositions ? integer.size() - layout.integerPositions : 0;
  std::string out;
  out.reserve(picture.size() + overflow + 1);
  out.assign(picture.substr(0, layout.integerEnd));
  std::size_t next = integer.size();
  for (std::size_t i = layout.integerEnd; i > layout.digitsBegin; --i) {
    char& c = out[i - 1];
    if (IsDigitPosition(c)) c = next > overflow ? integer[--next] : ' ';
  }
  if (overflow > 0) out.insert(layout.digitsBegin, "%" + integer.substr(0, overflow));

  if (layout.point != kNone) {
    out += '.';
    std::size_t decimal = 0;
    for (std::size_t i = layout.point + 1; i < picture.size(); ++i) {
      out += picture[i] == '#' ? fraction[decimal++] : picture[i];
    }
  }
  return out;
}

}  // namespace vevuz1
