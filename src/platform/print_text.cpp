#include "platform/screen_ops.h"

namespace vevuz1 {

void PrintText(Screen& screen, std::string_view text) {
  for (char c : text) {
    if (screen.cursor.col > Screen::kCols) PrintLine(screen);
    PutText(screen, std::string_view(&c, 1), screen.cursor.row, screen.cursor.col, screen.textAttr);
    ++screen.cursor.col;
  }
}

void PrintLine(Screen& screen, std::string_view text) {
  PrintText(screen, text);
  screen.cursor.col = 1;
  if (screen.cursor.row < Screen::kRows) {
    ++screen.cursor.row;
    return;
  }
  // The scroll fills with the top-left cell's attribute, which the scroll itself
  // replaces; setting it first gives the new bottom row the text colours.
  screen.At(1, 1).attr = screen.textAttr;
  ScrollUp(screen, 1, 1, Screen::kRows, Screen::kCols, 1);
}

}  // namespace vevuz1
