#pragma once
// Blanks around a cell's value, as people leave them in spreadsheets.

#include <string_view>

namespace vevuz1 {

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The text without the blanks and tabs at either end.
inline std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && IsBlank(text[first])) ++first;
  while (end > first && IsBlank(text[end - 1])) --end;
  return text.substr(first, end - first);
}

}  // namespace vevuz1
