#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

std::string PrintfText(const char* format, int precision, double value) {
  const int length = std::snprintf(nullptr, 0, format, precision, value);
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  std::snprintf(text.data(), text.size(), format, precision, value);
  return std::string(text.data(), static_cast<std::size_t>(length));
}

struct DecimalText {
  std::string whole;     // no leading zeros; "0" when below 1
  std::string fraction;  // exactly as many digits as asked for
};

// Below 1e15 every decimal of up to 15 significant digits survives the trip through a
// double, so reading the value back with 15 digits recovers what was typed (2.675, not
// 2.67499999...) before rounding half away from zero. From 1e15 up a double has at most
// three binary fraction digits, which "%.3f" writes exactly, however long the whole part.
DecimalText RoundedDigits(double magnitude, int decimals) {
  std::string whole;
  std::string fraction;
  if (magnitude < 1e15) {
    const std::string text = PrintfText("%.*e", 14, magnitude);  // d.dddddddddddddde+XX
    const std::string digits = text.substr(0, 1) + text.substr(2, 14);
    const int wholeCount = std::atoi(text.c_str() + text.find('e') + 1) + 1;
    if (wholeCount <= 0) {
      whole = "0";
      fraction = std::string(static_cast<std::size_t>(-wholeCount), '0') + digits;
    } else if (static_cast<std::size_t>(wholeCount) >= digits.size()) {
      whole = digits + std::string(static_cast<std::size_t>(wholeCount) - digits.size(), '0');
    } else {
      whole = digits.substr(0, static_cast<std::size_t>(wholeCount));
      fraction = digits.substr(static_cast<std::size_t>(wholeCount));
    }
  } else {
    const std::string text = PrintfText("%.*f", 3, magnitude);
    const std::size_t point = text.find('.');
    whole = text.substr(0, point);
    fraction = text.substr(point + 1);
  }

  const auto kept = static_cast<std::size_t>(decimals);
  const bool roundUp = fraction.size() > kept && fraction[kept] >= '5';
  fraction.resize(kept, '0');
  std::string all = whole + fraction;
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
  out.whole = all.substr(0, all.size() - kept);
  out.fraction = all.substr(all.size() - kept);
  const std::size_t firstSignificant = out.whole.find_first_not_of('0');
  out.whole = firstSignificant == std::string::npos ? "0" : out.whole.substr(firstSignificant);
  return out;
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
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
  // With no position before the point a value below 1 shows only its decimals (" .250").
  std::string integer;
  if (digits.whole != "0" || layout.integerPositions > 0) {
    integer = layout.commas ? GroupThousands(digits.whole) : digits.whole;
  }
  if (value < 0) integer.insert(integer.begin(), '-');

  const std::size_t overflow =
      integer.size() > layout.integerPositions ? integer.size() - layout.integerPositions : 0;
  std::string out(picture.substr(0, layout.integerEnd));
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
      out += picture[i] == '#' ? digits.fraction[decimal++] : picture[i];
    }
  }
  return out;
}

}  // namespace vevuz1
