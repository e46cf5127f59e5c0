/*
 * Packs two colours into one attribute byte and back.
 */
#include "platform/screen_ops.h"

namespace vevuz1 {

std::uint8_t MakeAttr(int fg, int bg) {
  return static_cast<std::uint8_t>(((fg & 16) * 8) | ((bg & 15) * 16) | (fg & 15));
}

void SplitAttr(int& fg, int& bg, std::uint8_t attr, bool blinkOn) {
  fg = attr & 15;
  bg = (attr >> 4) & 15;
  // With blink on, 0x9E gives fg 30, bg 1.
  if (blinkOn && (attr & 0x80)) {
    fg += 16;
    bg &= 7;
  }
}

}  // namespace vevuz1
