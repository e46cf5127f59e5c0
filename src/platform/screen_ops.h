#pragma once
// Screen operations on the screen model. None of them can fail: cells outside the
// screen are silently left alone, so a caller's off-by-one never corrupts memory.

#include <cstdint>
#include <string_view>

#include "platform/screen.h"

namespace vevuz1 {

// The 16 colours of the PC's text mode, by the numbers an attribute holds them in: text
// takes any of them, a background the first eight (with bright backgrounds, all 16).
enum DosColour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

std::uint8_t MakeAttr(int fg, int bg);
void SplitAttr(int& fg, int& bg, std::uint8_t attr, bool blinkOn);

void PutText(Screen& screen, std::string_view text, int row, int col, std::uint8_t attr);
void PutTextBuffer(ScreenImage& image, std::string_view text, int row, int col, std::uint8_t attr);

// (row2 - row1 + 1) x (col2 - col1 + 1), or -1 for an empty or oversized rectangle.
long RegionSize(int row1, int col1, int row2, int col2);
CellBuffer SaveRegion(const Screen& screen, int row1, int col1, int row2, int col2);
void RestoreRegion(Screen& screen, const CellBuffer& buffer, int row1, int col1, int row2,
                   int col2);
ScreenImage SaveScreen(const Screen& screen);
void RestoreScreen(Screen& screen, const ScreenImage& image);
void ClearBuffer(ScreenImage& image, std::uint8_t attr);
CellBuffer CopyRows(const ScreenImage& image, int row1, int col1, int row2, int col2);

void PaintRegion(Screen& screen, int row1, int col1, int row2, int col2, std::uint8_t attr);
void ShiftRegionLeft(Screen& screen, int row1, int col1, int row2, int col2, int n);
void ShiftRegionRight(Screen& screen, int row1, int col1, int row2, int col2, int n);
void ScrollUp(Screen& screen, int row1, int col1, int row2, int col2, int n);
void ScrollDown(Screen& screen, int row1, int col1, int row2, int col2, int n);

// Text written as a program prints it: at the cursor in the current text colours,
// moving the cursor on; PrintLine then ends the line, scrolling the screen up at the
// bottom.
void PrintText(Screen& screen, std::string_view text);
void PrintLine(Screen& screen, std::string_view text = "");

// Blanks the whole screen in attr, cell by cell, without animation.
void FillScreen(Screen& screen, std::uint8_t attr);

// The screen rows as UTF-8 text: 25 lines of 80 characters, each ended by '\n'.
std::string ScreenText(const Screen& screen);
// The attributes as 25 lines of 80 two-digit upper-case hex values.
std::string ScreenAttrs(const Screen& screen);

}  // namespace vevuz1
