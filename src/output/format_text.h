#pragma once
// Turning stored field values into printed text: trimming, name swapping, dot-filled
// columns, 3-byte dates and the number pictures every amount and statistic is printed with.

#include <string>
#include <string_view>

namespace vevuz1 {

// Removes the characters of code 32 and below (blanks, tabs, CR, NUL) at both ends.
void Strip(std::string& text);

// "LAST, FIRST" becomes "FIRST LAST", padded with blanks or cut to the old length so the
// name still fits its column. A name without a comma is left as it is.
void SwapName(std::string& name);

// The text with its trailing blanks replaced by the first character of fill ("." when fill
// is empty); the result is as long as the text.
std::string FillName(const std::string& text, const std::string& fill);

// A 3-byte date (year - 1900, month, day) as "MM/DD/YY"; all zero is "MO/DY/YR". Bytes
// missing from a short field count as 0.
std::string FormatDateField(std::string_view date3);

// The value rendered by a number picture:
//   "#"  a digit position; the integer part fills those before the point, right-aligned,
//        and a value below 1 shows "0" before the point when there is a position for it;
//   "."  the decimal point (the first one); the value is rounded half away from zero to as
//        many decimals as there are "#" after it, and all of them are printed;
//   ","  before the point: one more digit position, and thousands commas in the integer part;
//   any other character is printed unchanged at its place.
// A negative value's "-" takes a digit position just before its first digit. When the
// integer part (sign and commas included) does not fit, "%" and the whole number are
// printed where the digit positions begin, so the text is longer than the picture.
// Rounding works on the value's decimal text to 15 significant digits, so 2.675 rounds to
// 2.68 as it was typed, not as the binary double lies just below it. A negative value that
// rounds to nothing keeps its sign ("-0.00"), as any negative value does.
// Infinities and NaN print as overflow: "%inf", "%-inf" or "%nan" where the number goes.
std::string FormatNumber(std::string_view picture, double value);

}  // namespace vevuz1
