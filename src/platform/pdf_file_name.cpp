/*
 * Builds a report's PDF file name by joining a cleaned-up word, the start minute and, from two
 * upward, a count.
 */
#include "platform/pdf_file_name.h"

#include <cstdio>

namespace vevuz1 {

std::string ReadableFileWord(std::string_view reportName) {
  constexpr std::size_t kLongest = 60;
  std::string word;
  bool gap = false;
  for (const char c : reportName) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool capital = c >= 'A' && c <= 'Z';
    if (!letter && !capital) {
      // The dash waits for the next kept character, so separators at either end vanish: " Phone
      // Book!" becomes "phone-book".
      gap = !word.empty();
      continue;
    }
    if (gap) {
      // Dash and next character must both fit, so at 59 characters the word stops rather than end
      // in '-'.
      if (word.size() + 2 > kLongest) break;
      word.push_back('-');
      gap = false;
    }
    if (word.size() == kLongest) break;
    word.push_back(capital ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return word.empty() ? "report" : word;
}

std::string PdfFileName(std::string_view reportName, const std::tm& started, int count) {
  char minute[64];
  std::snprintf(minute, sizeof minute, "-%04d-%02d-%02d-%02d%02d", started.tm_year + 1900,
                started.tm_mon + 1, started.tm_mday, started.tm_hour, started.tm_min);
  std::string name = ReadableFileWord(reportName) + minute;
  if (count > 1) name += "-" + std::to_string(count);
  return name + ".pdf";
}

}  // namespace vevuz1
