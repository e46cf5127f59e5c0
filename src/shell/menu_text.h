#pragma once

#include <array>
#include <string>

namespace vevuz1 {

// The main menu's texts: row 0 of columns 1 to 4 are the bar items, rows 1 to 14 each
// item's entries; an empty text inside a list is a separator. Column 0 is not used.
inline constexpr int kMenuColumns = 4;
inline constexpr int kMenuRows = 14;
using MenuText = std::array<std::array<std::string, kMenuRows + 1>, kMenuColumns + 1>;

MenuText MainMenuText();

}  // namespace vevuz1
