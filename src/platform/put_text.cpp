/*
 * Draws text and fills into character cells, on the live screen or in a saved image, with rows and
 * columns counted from 1. Text is clipped at the edges and never wraps.
 */
#include "platform/screen_ops.h"

namespace vevuz1 {

void PutText(Screen& screen, std::string_view text, int row, int col, std::uint8_t attr) {
  if (row < 1 || row > Screen::kRows) return;
  for (char c : text) {
    if (col > Screen::kCols) break;
    // Characters left of column 1 are used up undrawn: "HELLO" at column -1 shows "LLO" from
    // column 1.
    if (col >= 1) screen.At(row, col) = Cell{static_cast<std::uint8_t>(c), attr};
    ++col;
  }
}

void PutTextBuffer(ScreenImage& image, std::string_view text, int row, int col, std::uint8_t attr) {
  if (row < 1 || row > Screen::kRows) return;
  for (char c : text) {
    if (col > Screen::kCols) break;
    if (col >= 1) {
      image[static_cast<std::size_t>((row - 1) * Screen::kCols + col - 1)] =
          Cell{static_cast<std::uint8_t>(c), attr};
    }
    ++col;
  }
}

void FillScreen(Screen& screen, std::uint8_t attr) {
  for (Cell& cell : screen.Cells()) cell = Cell{' ', attr};
}

}  // namespace vevuz1
