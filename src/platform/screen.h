#pragma once
// The 80 x 25 text screen as a model: every screen operation reads and writes it,
// and a backend presents it. Rows and columns count from 1.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vevuz1 {

struct Cell {
  std::uint8_t ch = ' ';     // code page 437 character code
  std::uint8_t attr = 0x07;  // bits 0-3 fg, 4-6 bg, 7 blink or bright background
  bool operator==(const Cell&) const = default;
};

struct CursorState {
  int row = 1;
  int col = 1;
  bool visible = true;
  int start = 6;  // scan lines of an 8-line character cell
  int end = 7;
  bool operator==(const CursorState&) const = default;
};

// A rectangle of cells saved compactly (width x height, row after row).
using CellBuffer = std::vector<Cell>;

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kCells = kRows * kCols;

  static bool InRange(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
  }
  Cell& At(int row, int col) { return cells_[Index(row, col)]; }
  const Cell& At(int row, int col) const { return cells_[Index(row, col)]; }
  const std::array<Cell, kCells>& Cells() const { return cells_; }
  std::array<Cell, kCells>& Cells() { return cells_; }

  CursorState cursor;
  // true: attribute bit 7 blinks the foreground; false: it selects a bright background.
  bool blink = true;
  // The current text colours (what "print" output of the program uses), as an attribute.
  std::uint8_t textAttr = 0x07;

 private:
  static std::size_t Index(int row, int col) {
    return static_cast<std::size_t>((row - 1) * kCols + (col - 1));
  }
  std::array<Cell, kCells> cells_{};
};

// A whole-screen image in memory (2000 cells, row stride 80), as SaveRegion of the
// full screen makes it.
using ScreenImage = std::array<Cell, Screen::kCells>;

}  // namespace vevuz1
