/*
 * Turns attribute bytes and character codes into styles and glyphs for a handful of terminals and
 * checks the results. One table of capabilities feeds the tests of StyleOf: two sweep it whole for
 * general rules, and a third picks rows by position and expects exact styles. DepthOf settles
 * which colours a style may use, so its limits are tested apart, at counts where the answer
 * changes. The glyph test needs no capabilities.
 */
#include "platform/cell_style.h"

#include <gtest/gtest.h>

#include <string>

namespace vevuz1 {
namespace {

constexpr unsigned kAllMarks =
    kMarkBold | kMarkUnderline | kMarkStandout | kMarkReverse | kMarkBlink;

struct NamedCaps {
  const char* name;
  // In order: colours, colour pairs, the marks it can show, and the marks it loses on coloured
  // cells.
  TerminalCaps caps;
};

// The kinds of terminal the program meets, as their terminfo descriptions have them.
const NamedCaps kTerminals[] = {
    {"xterm-256color", {256, 32767, kAllMarks, 0}},
    {"16 colours, 128 pairs", {16, 128, kAllMarks, 0}},
    // screen's standout is italics, a mark of its own.
    {"screen", {8, 64, kAllMarks, 0}},
    // linux: standout is reverse video, and underline does not go with colours (ncv).
    {"linux", {8, 64, kAllMarks & ~kMarkStandout, kMarkUnderline}},
    {"vt100", {0, 0, kAllMarks & ~kMarkStandout, 0}},
    {"reverse and bold only", {0, 0, kMarkReverse | kMarkBold, 0}},
};

std::string Describe(const CellStyle& s) {
  return "fg " + std::to_string(s.fg) + " bg " + std::to_string(s.bg) + " marks " +
         std::to_string(s.marks);
}

TEST(CellStyleTest, EveryPairTheScreensRelyOnStaysDistinct) {
  for (const NamedCaps& t : kTerminals) {
    for (const Distinction& d : Distinctions()) {
      const CellStyle a = StyleOf(t.caps, d.attr, d.blink);
      const CellStyle b = StyleOf(t.caps, d.other, d.blink);
      EXPECT_NE(a, b) << t.name << ": " << d.what << " both show as " << Describe(a);
    }
  }
}

// Whatever the attribute, a style asks only for what the terminal has, and never for a
// mark that it drops from coloured cells.
TEST(CellStyleTest, OnlyMarksTheTerminalCanShow) {
  for (const NamedCaps& t : kTerminals) {
    const bool coloured = DepthOf(t.caps) != ColourDepth::kNone;
    // For linux this leaves bold, reverse and blink: standout is not among its marks, and
    // underline goes because its cells are coloured. A monochrome terminal keeps its full set.
    const unsigned usable = coloured ? t.caps.marks & ~t.caps.marksNotWithColour : t.caps.marks;
    for (int blink = 0; blink < 2; ++blink) {
      for (int attr = 0; attr < 256; ++attr) {
        const CellStyle s = StyleOf(t.caps, static_cast<std::uint8_t>(attr), blink != 0);
        EXPECT_EQ(s.marks & ~usable, 0u) << t.name << " attr " << attr;
        EXPECT_EQ(s.fg < 0, !coloured) << t.name << " attr " << attr;
      }
    }
  }
}

TEST(CellStyleTest, ColoursInTheTerminalsOrderWithBrightOnesWhereItHasThem) {
  // These rows are taken by position, so adding or moving one in kTerminals changes what the cases
  // below test.
  const TerminalCaps& full = kTerminals[0].caps;
  const TerminalCaps& brightText = kTerminals[1].caps;
  const TerminalCaps& eight = kTerminals[2].caps;
  const TerminalCaps& linux = kTerminals[3].caps;
  const TerminalCaps& vt100 = kTerminals[4].caps;
  struct Case {
    const char* what;
    const TerminalCaps& caps;
    std::uint8_t attr;
    // Chooses the meaning of bit 7. With true, 0xF0 is background 7 that blinks; with false it is
    // background 15, or background 7 with a substitute mark where bright backgrounds are missing.
    bool blink;
    CellStyle want;
  };
  // The low four bits are the text colour and the high ones the background. 0x1E is text 14 on 1:
  // 14 is bright 6, DOS 6 is ANSI 3, and 8 more for bright gives 11, while background 1 becomes 4.
  // With eight colours the 8 turns into bold, leaving 3.
  const Case cases[] = {
      // DOS blue 1 and red 4 are ANSI 4 and 1.
      {"16: red on blue", full, 0x14, true, {1, 4, 0}},
      {"16: bright text", full, 0x1E, true, {11, 4, 0}},
      {"16: bright background with blinking off", full, 0xF0, false, {0, 15, 0}},
      {"16: blinking", full, 0xF0, true, {0, 7, kMarkBlink}},
      {"16 on 8: bright text", brightText, 0x0F, false, {15, 0, 0}},
      {"16 on 8: bright yellow on blue", brightText, 0x1E, true, {11, 4, 0}},
      {"16 on 8: a tagged line", brightText, 0xF0, false, {0, 7, kMarkUnderline}},
      {"8: bright text is bold", eight, 0x0F, false, {7, 0, kMarkBold}},
      {"8: yellow is bold brown", eight, 0x1E, true, {3, 4, kMarkBold}},
      {"8: a tagged line", eight, 0xF0, false, {0, 7, kMarkUnderline}},
      {"linux: a tagged line, underline being lost in colour",
       linux,
       0xF0,
       false,
       {0, 7, kMarkBold}},
      {"mono: light background", vt100, 0x70, true, {-1, -1, kMarkReverse}},
      {"mono: bright text", vt100, 0x0F, true, {-1, -1, kMarkBold}},
      {"mono: a tagged line", vt100, 0xF0, false, {-1, -1, kMarkReverse | kMarkUnderline}},
  };
  for (const Case& c : cases) {
    const CellStyle got = StyleOf(c.caps, c.attr, c.blink);
    EXPECT_EQ(got, c.want) << c.what << ": " << Describe(got);
  }
}

// Sixteen text colours on sixteen backgrounds take 256 pairs, so 255 costs the bright backgrounds;
// eight by eight take 64, so 63 leaves no colour at all.
TEST(CellStyleTest, DepthFollowsColoursAndPairs) {
  EXPECT_EQ(DepthOf({256, 32767}), ColourDepth::kSixteen);
  EXPECT_EQ(DepthOf({16, 256}), ColourDepth::kSixteen);
  EXPECT_EQ(DepthOf({16, 255}), ColourDepth::kBrightText);
  EXPECT_EQ(DepthOf({16, 64}), ColourDepth::kEight);
  EXPECT_EQ(DepthOf({8, 64}), ColourDepth::kEight);
  EXPECT_EQ(DepthOf({8, 63}), ColourDepth::kNone);
  EXPECT_EQ(DepthOf({0, 0}), ColourDepth::kNone);
}

TEST(CellStyleTest, WithoutUnicodeEveryCharacterHasAGlyphOrAQuestionMark) {
  struct Case {
    std::uint8_t code;
    wchar_t glyph;
    // True when the glyph is a letter of the terminal's alternate character set, where 'x' draws a
    // vertical bar and 'q' a horizontal one, for single and double lines alike.
    bool lineDrawing;
  };
  const Case cases[] = {
      {'A', L'A', false},  {' ', L' ', false}, {0x00, L' ', false}, {0xFF, L' ', false},
      {0xB3, L'x', true},  {0xC4, L'q', true}, {0xDA, L'l', true},  {0xD9, L'j', true},
      {0xCD, L'q', true},  {0xBA, L'x', true}, {0xC5, L'n', true},  {0xB0, L'a', true},
      {0xB2, L'a', true},  {0xDB, L'0', true}, {0xFE, L'0', true},  {0xF8, L'f', true},
      {0xF1, L'g', true},  {0x18, L'-', true}, {0x19, L'.', true},  {0x1A, L'+', true},
      {0x1B, L',', true},  {0x07, L'~', true}, {0x82, L'?', false}, {0x01, L'?', false},
      {0x7F, L'?', false},
  };
  for (const Case& c : cases) {
    const NarrowGlyph got = NarrowGlyphOf(c.code);
    EXPECT_EQ(got.glyph, c.glyph) << "code " << int{c.code};
    EXPECT_EQ(got.lineDrawing, c.lineDrawing) << "code " << int{c.code};
  }
}

}  // namespace
}  // namespace vevuz1
