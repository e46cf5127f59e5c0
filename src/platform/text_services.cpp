/*
 * Trims, formats and upper-cases short texts by arithmetic on byte values, so the locale plays no
 * part in trimming, dates or case.
 */
#include "platform/text_services.h"

namespace vevuz1 {

namespace {

template <typename Strip>
void Trim(std::string& text, int flags, Strip strip) {
  // The end goes first, so that erasing the start has fewer bytes to move; with both flags, a text
  // of nothing but stripped characters is already empty by then.
  if (flags & kTrimTrailing) {
    std::size_t end = text.size();
    while (end > 0 && strip(static_cast<unsigned char>(text[end - 1]))) --end;
    text.resize(end);
  }
  if (flags & kTrimLeading) {
    std::size_t start = 0;
    while (start < text.size() && strip(static_cast<unsigned char>(text[start]))) ++start;
    text.erase(0, start);
  }
}

void AppendTwoDigits(std::string& out, int value) {
  // The second remainder brings a negative value into 0 to 99: -3 stays -3, then becomes 97; 2005
  // gives 5, written as 05.
  const int v = ((value % 100) + 100) % 100;
  out += static_cast<char>('0' + v / 10);
  out += static_cast<char>('0' + v % 10);
}

}  // namespace

void TrimText(std::string& text, int flags) {
  Trim(text, flags, [](unsigned char c) { return c <= 32; });
}

void TrimSpaces(std::string& text, int flags) {
  Trim(text, flags, [](unsigned char c) { return c == ' '; });
}

std::string FormatDate(int month, int day, int year) {
  std::string out;
  out.reserve(8);
  AppendTwoDigits(out, month);
  out += '/';
  AppendTwoDigits(out, day);
  out += '/';
  AppendTwoDigits(out, year);
  return out;
}

void UpperCase(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

std::string SignedText(long n) {
  return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

}  // namespace vevuz1
