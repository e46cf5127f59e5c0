/*
 * Checks the operations on a text screen held in memory: attribute bytes, writing text, saving,
 * restoring and moving rectangles, text dumps and the code page 437 table. Rows and columns count
 * from 1, up to 25 and 80, and a rectangle is given as top row, left column, bottom row and right
 * column, both ends included. A new Screen starts as blanks with attribute 0x07, which several
 * checks rely on.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/screen_ops.h"

namespace vevuz1 {
namespace {

std::string Row(const Screen& s, int row, int col1, int col2) {
  std::string out;
  for (int c = col1; c <= col2; ++c) out.push_back(static_cast<char>(s.At(row, c).ch));
  return out;
}

TEST(AttributesTest, MakeAndSplitFollowTheTextModeLayout) {
  struct Case {
    int fg, bg;
    std::uint8_t attr;
  };
  const Case cases[] = {{7, 0, 0x07},  {0, 7, 0x70},  {14, 0, 0x0E},
                        {15, 4, 0x4F}, {23, 1, 0x97},  // foreground 16..31 blinks: bit 7
                        {7, 15, 0xF7}};                // background 8..15 uses bit 7 too
  for (const Case& c : cases) EXPECT_EQ(MakeAttr(c.fg, c.bg), c.attr) << c.fg << "/" << c.bg;

  int fg = 0, bg = 0;
  // The last argument says who owns bit 7. With true it is the foreground's blink, 7 + 16 = 23;
  // with false it belongs to the background, 1 + 8 = 9.
  SplitAttr(fg, bg, 0x97, true);
  EXPECT_EQ(fg, 23);
  EXPECT_EQ(bg, 1);
  SplitAttr(fg, bg, 0x97, false);
  EXPECT_EQ(fg, 7);
  EXPECT_EQ(bg, 9);
}

TEST(PutTextTest, WritesOneRowAndClipsAtTheEdges) {
  Screen s;
  PutText(s, "HELLO", 1, 78, 0x1E);
  EXPECT_EQ(Row(s, 1, 78, 80), "HEL");
  EXPECT_EQ(s.At(2, 1).ch, ' ') << "nothing wraps to the next row";
  // A and B fall on columns -1 and 0 and are cut off, so C lands in column 1.
  PutText(s, "ABC", 3, -1, 0x07);
  EXPECT_EQ(s.At(3, 1).ch, 'C');
  PutText(s, "X", 26, 1, 0x07);  // off the screen: ignored
  // An empty text must not even colour the cell it points at.
  PutText(s, "", 5, 5, 0x70);
  EXPECT_EQ(s.At(5, 5).attr, 0x07);
  EXPECT_EQ(s.At(1, 78).attr, 0x1E);
}

TEST(RegionTest, SaveRestoreRoundTripsAndSizesAreChecked) {
  Screen s;
  PutText(s, "ABCDEF", 10, 10, 0x1F);
  const CellBuffer saved = SaveRegion(s, 10, 10, 11, 12);
  ASSERT_EQ(saved.size(), 6u);
  // Overwrites six columns where only 10 to 12 were saved, so the restore must bring back ABC and
  // leave the x cells beside it.
  PutText(s, "xxxxxx", 10, 10, 0x07);
  RestoreRegion(s, saved, 10, 10, 11, 12);
  EXPECT_EQ(Row(s, 10, 10, 15), "ABCxxx");
  EXPECT_EQ(s.At(10, 10).attr, 0x1F);

  EXPECT_EQ(RegionSize(1, 1, 25, 80), 2000);
  EXPECT_EQ(RegionSize(5, 5, 4, 5), -1);
  EXPECT_EQ(RegionSize(1, 1, 300, 300), -1);
  // A buffer too small for the rectangle is refused rather than over-read.
  RestoreRegion(s, CellBuffer(2), 1, 1, 2, 2);
  EXPECT_EQ(s.At(2, 2).ch, ' ');
}

TEST(RegionTest, ScrollAndShiftFillWithBlanks) {
  Screen s;
  for (int r = 1; r <= 4; ++r) PutText(s, std::string(1, static_cast<char>('0' + r)), r, 1, 0x17);
  // The last argument is the number of rows to move. Up by one turns 1234 into 234 and a blank;
  // down by two then pushes out the 4 and the blank, leaving 2 and 3 in rows 3 and 4.
  ScrollUp(s, 1, 1, 4, 1, 1);
  EXPECT_EQ(Row(s, 1, 1, 1) + Row(s, 2, 1, 1) + Row(s, 3, 1, 1) + Row(s, 4, 1, 1), "234 ");
  EXPECT_EQ(s.At(4, 1).attr, 0x17) << "blanks take the top-left cell's attribute";
  ScrollDown(s, 1, 1, 4, 1, 2);
  EXPECT_EQ(Row(s, 1, 1, 1) + Row(s, 2, 1, 1) + Row(s, 3, 1, 1) + Row(s, 4, 1, 1), "  23");
  ScrollUp(s, 1, 1, 4, 1, 0);  // 0 clears the rectangle
  EXPECT_EQ(Row(s, 3, 1, 1) + Row(s, 4, 1, 1), "  ");

  PutText(s, "ABCDE", 20, 1, 0x07);
  ShiftRegionLeft(s, 20, 1, 20, 5, 2);
  EXPECT_EQ(Row(s, 20, 1, 5), "CDE  ");
  ShiftRegionRight(s, 20, 1, 20, 5, 1);
  EXPECT_EQ(Row(s, 20, 1, 5), " CDE ");
}

TEST(RegionTest, CopyRowsCutsFromAWholeScreenImage) {
  Screen s;
  PutText(s, "WXYZ", 25, 77, 0x4E);
  // Columns 79 and 80 of row 25 are the last two cells of the image, so a wrong row or column
  // offset would miss Y and Z.
  const ScreenImage image = SaveScreen(s);
  const CellBuffer cut = CopyRows(image, 25, 79, 25, 80);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0], (Cell{'Y', 0x4E}));
  EXPECT_EQ(cut[1], (Cell{'Z', 0x4E}));
}

TEST(ScreenDumpTest, WritesCodePage437AsUtf8AndAttributesAsHex) {
  Screen s;
  PutText(s, std::string{static_cast<char>(201), static_cast<char>(205), 'A'}, 1, 1, 0x4F);
  const std::string text = ScreenText(s);
  // Each of the two frame characters takes three bytes in UTF-8, and with the A that makes seven.
  EXPECT_EQ(text.substr(0, 7), "\u2554\u2550A");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
  const std::string attrs = ScreenAttrs(s);
  EXPECT_EQ(attrs.substr(0, 8), "4F4F4F07");
  // A row is 80 cells of two hex digits and a line end, 161 bytes.
  EXPECT_EQ(attrs.size(), 25u * 161u);
}

TEST(Cp437Test, EveryCodeHasAGlyphAndTheFramesAreBoxDrawing) {
  for (int code = 1; code < 256; ++code)
    EXPECT_NE(Cp437ToUnicode(static_cast<std::uint8_t>(code)), 0u) << code;
  EXPECT_EQ(Cp437ToUnicode(176), U'\u2591');
  EXPECT_EQ(Cp437ToUnicode(196), U'\u2500');
  EXPECT_EQ(Cp437ToUnicode(24), U'\u2191');
  EXPECT_EQ(Cp437ToUnicode('A'), U'A');
}

}  // namespace
}  // namespace vevuz1
