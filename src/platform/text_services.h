#pragma once
// Small text services used all over the program: trimming, dates, upper case and the
// way numbers are written into messages.

#include <string>

namespace vevuz1 {

// Trim flags: bit 0 strips the start of the text, bit 1 its end.
inline constexpr int kTrimLeading = 1;
inline constexpr int kTrimTrailing = 2;

// Strips characters with codes 32 and below (blanks, tabs, control characters, NULs).
void TrimText(std::string& text, int flags);
// The same for blanks only.
void TrimSpaces(std::string& text, int flags);

// "MM/DD/YY": the last two decimal digits of each value.
std::string FormatDate(int month, int day, int year);

// a to z become A to Z; every other byte (code page 437 letters included) stays.
void UpperCase(std::string& text);

// A number as BASIC prints it in a message: a leading blank for 0 and above, a minus
// sign for a negative number, no trailing blank.
std::string SignedText(long n);

}  // namespace vevuz1
