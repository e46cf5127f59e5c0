#pragma once
// The screen building blocks every other screen is made of.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/screen.h"
#include "ui/colours.h"

namespace vevuz1 {

// Frame styles: 0 blanks, 1 single, 2 double, 3 double sides / single lines,
// 4 single sides / double lines.
void DrawWindow(Platform& io, int row1, int col1, int row2, int col2, int style, int fg, int bg,
                long growDelay, int shadow, int titleColour, std::string_view title);

// Shows one line at the bottom of the screen, beeps and waits for a key or a button.
// A message longer than 72 characters is cut to 72 in place.
void MessageBox(Platform& io, const Colours& colours, std::string& message);
void MessageBox(Platform& io, const Colours& colours, std::string_view message);

void ClearMiddle(Screen& screen, int row1, int col1, int row2, int col2, int labelRow, int page,
                 int pages, std::uint8_t attr);
// Rows 4 to 25 blanked in the work area's colour.
void ClearWorkArea(Screen& screen, const Colours& colours);

void ErrorBeep(Platform& io);
// "Press F2 to pause, ESC to stop printing" on row 23.
void ShowPrintHint(Screen& screen, const Colours& colours);

}  // namespace vevuz1
