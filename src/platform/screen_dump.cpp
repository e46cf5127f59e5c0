/*
 * Turns the screen model into text, one line a row, as characters or as attributes.
 */
#include <cstdio>

#include "platform/cp437.h"
#include "platform/screen_ops.h"

namespace vevuz1 {

std::string ScreenText(const Screen& screen) {
  std::string out;
  // A code page 437 character takes at most 3 bytes in UTF-8, so 2000 cells and 25 line ends fit
  // in 6025.
  out.reserve(Screen::kCells * 3 + Screen::kRows);
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kCols; ++c) AppendUtf8(out, Cp437ToUnicode(screen.At(r, c).ch));
    out.push_back('\n');
  }
  return out;
}

std::string ScreenAttrs(const Screen& screen) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(Screen::kCells * 2 + Screen::kRows);
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kCols; ++c) {
      std::uint8_t a = screen.At(r, c).attr;
      // High four bits first: 0x1E gives "1E".
      out.push_back(kHex[a >> 4]);
      out.push_back(kHex[a & 15]);
    }
    out.push_back('\n');
  }
  return out;
}

}  // namespace vevuz1
