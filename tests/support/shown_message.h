#pragma once
// What a message box shows: the text between the frame sides on row 23, without the
// blanks that pad it to the width of the box's prompt. Empty when no box is there.

#include <string>

#include "platform/screen.h"
#include "platform/screen_ops.h"

namespace vevuz1::testing {

inline std::string ShownMessage(const Screen& screen) {
  const std::string text = ScreenText(screen);
  std::size_t start = 0;
  for (int row = 1; row < 23; ++row) start = text.find('\n', start) + 1;
  const std::string row = text.substr(start, text.find('\n', start) - start);
  static const std::string kSide = "║";
  const std::size_t left = row.find(kSide);
  const std::size_t right = row.rfind(kSide);
  if (left == std::string::npos || right == left) return "";
  std::string inside = row.substr(left + kSide.size(), right - left - kSide.size());
  inside.erase(inside.find_last_not_of(' ') + 1);
  return inside;
}

}  // namespace vevuz1::testing
