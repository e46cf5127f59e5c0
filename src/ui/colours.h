#pragma once
// The colours of the suite context as the widgets use them: read from the context
// wherever a widget is called, so a change of the context shows at once.

#include <cstdint>

namespace vevuz1 {

struct Colours {
  bool monochrome = false;
  std::uint8_t normal = 0x17;      // the work area
  std::uint8_t prompt = 0x70;      // hints and answer fields
  std::uint8_t highlight = 0x1E;   // status texts
  std::uint8_t menu = 0x30;        // pop-up menus
  std::uint8_t menuSelect = 0x4F;  // the highlighted entry, the line editor's cursor
};

}  // namespace vevuz1
