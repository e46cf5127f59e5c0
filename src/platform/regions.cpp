/*
 * Saves, restores, recolours, shifts and scrolls rectangles of screen cells, given by inclusive
 * corners counted from 1. Saving and restoring keep the requested rectangle and test each cell
 * against the screen, so buffer positions stay aligned. The painting and moving functions clip the
 * rectangle first and work in place, so their loop direction matters.
 */
#include <algorithm>

#include "platform/screen_ops.h"

namespace vevuz1 {
namespace {

// Clips a rectangle to the screen; false when nothing of it is left.
bool Clip(int& row1, int& col1, int& row2, int& col2) {
  row1 = std::max(row1, 1);
  col1 = std::max(col1, 1);
  row2 = std::min(row2, Screen::kRows);
  col2 = std::min(col2, Screen::kCols);
  return row1 <= row2 && col1 <= col2;
}

Cell ImageAt(const ScreenImage& image, int row, int col) {
  return image[static_cast<std::size_t>((row - 1) * Screen::kCols + col - 1)];
}

}  // namespace

long RegionSize(int row1, int col1, int row2, int col2) {
  // Counts cells with both corners included: rows 2 to 4 by columns 1 to 10 give 30. An inverted
  // rectangle or one above 65535 cells gives -1, which callers take as a refusal.
  if (row2 < row1 || col2 < col1) return -1;
  long cells = static_cast<long>(row2 - row1 + 1) * (col2 - col1 + 1);
  return cells > 65535 ? -1 : cells;
}

// The buffer keeps the full requested size so that a restore of the same rectangle
// lines up; cells off the screen are saved as blanks and never written back.
CellBuffer SaveRegion(const Screen& screen, int row1, int col1, int row2, int col2) {
  CellBuffer buffer;
  if (RegionSize(row1, col1, row2, col2) < 0) return buffer;
  buffer.reserve(static_cast<std::size_t>(RegionSize(row1, col1, row2, col2)));
  for (int r = row1; r <= row2; ++r)
    for (int c = col1; c <= col2; ++c)
      buffer.push_back(Screen::InRange(r, c) ? screen.At(r, c) : Cell{});
  return buffer;
}

void RestoreRegion(Screen& screen, const CellBuffer& buffer, int row1, int col1, int row2,
                   int col2) {
  long size = RegionSize(row1, col1, row2, col2);
  // A buffer too small for the rectangle restores nothing, rather than part of it.
  if (size < 0 || static_cast<std::size_t>(size) > buffer.size()) return;
  // The index advances for off-screen cells too: with col1 at -1, columns -1 and 0 use up entries
  // 0 and 1, and column 1 gets entry 2.
  std::size_t i = 0;
  for (int r = row1; r <= row2; ++r)
    for (int c = col1; c <= col2; ++c, ++i)
      if (Screen::InRange(r, c)) screen.At(r, c) = buffer[i];
}

ScreenImage SaveScreen(const Screen& screen) {
  return screen.Cells();
}

void RestoreScreen(Screen& screen, const ScreenImage& image) {
  screen.Cells() = image;
}

void ClearBuffer(ScreenImage& image, std::uint8_t attr) {
  image.fill(Cell{' ', attr});
}

CellBuffer CopyRows(const ScreenImage& image, int row1, int col1, int row2, int col2) {
  CellBuffer buffer;
  if (RegionSize(row1, col1, row2, col2) < 0) return buffer;
  for (int r = row1; r <= row2; ++r)
    for (int c = col1; c <= col2; ++c)
      buffer.push_back(Screen::InRange(r, c) ? ImageAt(image, r, c) : Cell{});
  return buffer;
}

void PaintRegion(Screen& screen, int row1, int col1, int row2, int col2, std::uint8_t attr) {
  // Clip changes these by-value copies, so the caller's corners stay as they were.
  if (!Clip(row1, col1, row2, col2)) return;
  for (int r = row1; r <= row2; ++r)
    for (int c = col1; c <= col2; ++c) screen.At(r, c).attr = attr;
}

void ShiftRegionLeft(Screen& screen, int row1, int col1, int row2, int col2, int n) {
  if (!Clip(row1, col1, row2, col2) || n <= 0) return;
  for (int r = row1; r <= row2; ++r)
    for (int c = col1; c <= col2; ++c) {
      // Going left to right reads each source before it is overwritten. With columns 5 to 10 and n
      // = 2, column 5 takes 7 and column 8 takes 10, while 9 and 10 become spaces but keep their
      // own attributes.
      if (c + n <= col2)
        screen.At(r, c) = screen.At(r, c + n);
      else
        screen.At(r, c).ch = ' ';
    }
}

void ShiftRegionRight(Screen& screen, int row1, int col1, int row2, int col2, int n) {
  if (!Clip(row1, col1, row2, col2) || n <= 0) return;
  // Runs right to left, since sources lie to the left and must be read before they are replaced.
  for (int r = row1; r <= row2; ++r)
    for (int c = col2; c >= col1; --c) {
      if (c - n >= col1)
        screen.At(r, c) = screen.At(r, c - n);
      else
        screen.At(r, c).ch = ' ';
    }
}

void ScrollUp(Screen& screen, int row1, int col1, int row2, int col2, int n) {
  if (!Clip(row1, col1, row2, col2)) return;
  // Taken before any cell moves, as the corner itself may be overwritten; it colours all the rows
  // uncovered.
  Cell blank{' ', screen.At(row1, col1).attr};
  int height = row2 - row1 + 1;
  // Zero, a negative count or one of at least the clipped height blanks the whole rectangle.
  if (n <= 0 || n >= height) n = height;
  for (int r = row1; r <= row2; ++r)
    for (int c = col1; c <= col2; ++c)
      screen.At(r, c) = (r + n <= row2) ? screen.At(r + n, c) : blank;
}

void ScrollDown(Screen& screen, int row1, int col1, int row2, int col2, int n) {
  if (!Clip(row1, col1, row2, col2)) return;
  Cell blank{' ', screen.At(row1, col1).attr};
  int height = row2 - row1 + 1;
  if (n <= 0 || n >= height) n = height;
  // Bottom row first, so sources above are still intact: for rows 5 to 10 and n = 2, row 10 takes
  // 8, row 7 takes 5, and rows 6 and 5 go blank.
  for (int r = row2; r >= row1; --r)
    for (int c = col1; c <= col2; ++c)
      screen.At(r, c) = (r - n >= row1) ? screen.At(r - n, c) : blank;
}

}  // namespace vevuz1
