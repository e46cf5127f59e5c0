/*
 * Closes a pop-up by squeezing its contents toward the middle while the saved screen reappears
 * from the edges inward. Both functions clip the rectangle, remove the middle line if the count is
 * odd, then move the two halves together one line per step. Every step shifts first and restores
 * the vacated outer lines afterwards.
 */
#include "ui/collapse.h"

#include <algorithm>

#include "platform/screen_ops.h"

namespace vevuz1 {
namespace {

// Edges are 1-based and inclusive, so a single row has row1 equal to row2.
struct Area {
  int row1, col1, row2, col2;
};

// The part of the rectangle on the screen; false when none of it is.
bool ClipToScreen(Area& a) {
  a.row1 = std::max(a.row1, 1);
  a.col1 = std::max(a.col1, 1);
  a.row2 = std::min(a.row2, Screen::kRows);
  a.col2 = std::min(a.col2, Screen::kCols);
  return a.row1 <= a.row2 && a.col1 <= a.col2;
}

// The same coordinates address the saved image and the screen, so the image has to share the
// screen's origin.
void DrawSaved(Screen& screen, const ScreenImage& saved, int row1, int col1, int row2, int col2) {
  RestoreRegion(screen, CopyRows(saved, row1, col1, row2, col2), row1, col1, row2, col2);
}

void Pause(Platform& io, long delay) {
  if (delay > 0) io.WaitRetrace(delay);
}

}  // namespace

void CollapseRows(Platform& io, const ScreenImage& saved, int row1, int col1, int row2, int col2,
                  long delay) {
  Area a{row1, col1, row2, col2};
  if (!ClipToScreen(a)) return;
  Screen& screen = io.screen();
  // A single row or column has no two halves to close, so it is restored at once.
  if (a.row2 - a.row1 < 1 || a.col2 - a.col1 < 1) {
    DrawSaved(screen, saved, a.row1, a.col1, a.row2, a.col2);
    return;
  }
  int bottom = a.row2;
  if ((a.row2 - a.row1 + 1) % 2 != 0) {
    // The middle row is squeezed out first, so that both halves then close evenly.
    const int middle = a.row1 + (a.row2 - a.row1) / 2;
    // Scrolling from the middle row down overwrites that row and frees the last one for the saved
    // image. With rows 5 to 11, row 8 goes and bottom becomes 10.
    ScrollUp(screen, middle, a.col1, a.row2, a.col2, 1);
    DrawSaved(screen, saved, a.row2, a.col1, a.row2, a.col2);
    Pause(io, delay);
    --bottom;
  }
  // The last row of the upper half: rows 5 to 10 give 7, so 5 to 7 and 8 to 10 close in three
  // steps.
  const int mid = a.row1 + (bottom - a.row1 + 1) / 2 - 1;
  for (int top = a.row1; top <= mid; ++top, --bottom) {
    ScrollDown(screen, top, a.col1, mid, a.col2, 1);
    ScrollUp(screen, mid + 1, a.col1, bottom, a.col2, 1);
    DrawSaved(screen, saved, top, a.col1, top, a.col2);
    DrawSaved(screen, saved, bottom, a.col1, bottom, a.col2);
    Pause(io, delay);
  }
  DrawSaved(screen, saved, a.row1, a.col1, a.row2, a.col2);
}

void CollapseColumns(Platform& io, const ScreenImage& saved, int row1, int col1, int row2, int col2,
                     long delay) {
  Area a{row1, col1, row2, col2};
  if (!ClipToScreen(a)) return;
  Screen& screen = io.screen();
  if (a.row2 - a.row1 < 1 || a.col2 - a.col1 < 1) {
    DrawSaved(screen, saved, a.row1, a.col1, a.row2, a.col2);
    return;
  }
  int right = a.col2;
  // The row method turned sideways: columns 10 to 14 lose column 12 first, then 10 to 11 closes
  // against 12 to 13.
  if ((a.col2 - a.col1 + 1) % 2 != 0) {
    const int middle = a.col1 + (a.col2 - a.col1) / 2;
    ShiftRegionLeft(screen, a.row1, middle, a.row2, a.col2, 1);
    DrawSaved(screen, saved, a.row1, a.col2, a.row2, a.col2);
    Pause(io, delay);
    --right;
  }
  const int mid = a.col1 + (right - a.col1 + 1) / 2 - 1;
  for (int left = a.col1; left <= mid; ++left, --right) {
    ShiftRegionRight(screen, a.row1, left, a.row2, mid, 1);
    ShiftRegionLeft(screen, a.row1, mid + 1, a.row2, right, 1);
    DrawSaved(screen, saved, a.row1, left, a.row2, left);
    DrawSaved(screen, saved, a.row1, right, a.row2, right);
    Pause(io, delay);
  }
  DrawSaved(screen, saved, a.row1, a.col1, a.row2, a.col2);
}

}  // namespace vevuz1
