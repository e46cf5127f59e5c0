#pragma once
// The screen building blocks every other screen is made of.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/screen_ops.h"
#include "ui/colours.h"

namespace vevuz1 {

// A rectangle of cells, rows 1 to 25 and columns 1 to 80, both ends included.
struct Rect {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;
  bool operator==(const Rect&) const = default;
};

enum class Frame : int {
  kBlank = 0,
  kSingle = 1,
  kDouble = 2,
  kDoubleSides = 3,  // double sides, single lines above and below
  kSingleSides = 4,  // single sides, double lines above and below
};

// How a window is drawn.
struct WindowStyle {
  Frame frame = Frame::kBlank;
  int fg = kLightGrey;  // the frame's colours, and the window's
  int bg = kBlack;
  // 0: drawn at once. Otherwise it grows from the middle, pausing this many scan lines at
  // each step (a negative delay: no pause).
  long growDelay = 0;
  // 0 none; -1 black and -2 dark grey, left and below; below -2 dark grey, right and
  // below; above 0 the attribute of a shadow of character 176, left and below.
  int shadow = 0;
  // -1: the title in the frame's colours; below 32 a text colour on bg; else an attribute.
  int titleColour = -1;
};

// Frames the cells of `inside`, the frame one cell around them, blanks them and draws the
// shadow; a title goes in the top line in brackets when it fits.
void DrawWindow(Platform& io, const Rect& inside, const WindowStyle& style,
                std::string_view title = {});

// Shows one line at the bottom of the screen, beeps and waits for a key or a button.
// A message longer than 72 characters is cut to 72 in place.
void MessageBox(Platform& io, const Colours& colours, std::string& message);
void MessageBox(Platform& io, const Colours& colours, std::string_view message);

// "PG n of m" right-aligned before column 80 on a row; row 0 writes none.
struct PageLabel {
  int row = 0;
  int page = 0;
  int pages = 0;
};

// Blanks the area in `attr`, puts the cursor at its top left, and writes the page label.
void ClearMiddle(Screen& screen, const Rect& area, std::uint8_t attr, const PageLabel& label = {});
// Rows 4 to 25 blanked in the work area's colour.
void ClearWorkArea(Screen& screen, const Colours& colours);

void ErrorBeep(Platform& io);
// "Press F2 to pause, ESC to stop printing" on row 23.
void ShowPrintHint(Screen& screen, const Colours& colours);

}  // namespace vevuz1
