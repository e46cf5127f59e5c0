#pragma once
// What a terminal is asked to show for a DOS text attribute: colours and marks (bold,
// underline, ...) chosen from what the terminal can do. Pure, so that every kind of
// terminal can be checked without having one.
//
// A terminal with fewer than 16 colours (or too few colour pairs) cannot show a bright
// background, one without colours cannot show any. Where that would make two attributes
// the program uses to mean different things look the same (a tagged line and an
// untagged one, say), a mark the terminal has keeps them apart; which mark, is decided
// per pair of attributes in one table (Distinctions()).

#include <cstdint>
#include <span>
#include <string_view>

namespace vevuz1 {

// The marks a terminal may have besides colours; a set of them is a bit mask.
enum CellMark : unsigned {
  kMarkBold = 1,
  kMarkUnderline = 2,
  kMarkStandout = 4,  // only when it differs from reverse video
  kMarkReverse = 8,
  kMarkBlink = 16,
};

// What the terminal can show, from its terminfo description.
struct TerminalCaps {
  int colours = 0;  // "colors" once colours are started; 0 without them
  int pairs = 0;    // "pairs"
  unsigned marks = 0;
  // Of those marks, the ones the terminal cannot show together with colours ("ncv").
  unsigned marksNotWithColour = 0;
};

enum class ColourDepth {
  kNone,        // no colours: reverse video and bold
  kEight,       // 8 colours; bright text is bold
  kBrightText,  // 16 text colours on 8 backgrounds
  kSixteen,     // 16 colours for text and background
};

ColourDepth DepthOf(const TerminalCaps& caps);

// The terminal's own colour numbers: the ANSI order (red 1, blue 4), bright ones + 8.
struct CellStyle {
  int fg = -1;  // -1: no colours
  int bg = -1;
  unsigned marks = 0;
  bool operator==(const CellStyle&) const = default;
};

// The style of attribute attr on that terminal; with blink on, bit 7 of the attribute
// means blinking text, with it off a bright background.
CellStyle StyleOf(const TerminalCaps& caps, std::uint8_t attr, bool blink);

// Two attributes the program shows side by side for different things, and the marks, in
// the order tried, that set the first apart where its colours alone would not.
struct Distinction {
  std::string_view what;
  std::uint8_t attr;
  std::uint8_t other;
  bool blink;  // the blink mode of the screens that use them
  unsigned marks[3];
};

std::span<const Distinction> Distinctions();

// Without a UTF-8 locale the frames and shades still show through the terminal's line
// drawing set: what a code page 437 character is shown as, the character itself or the
// line-drawing character that stands for it; '?' for one above ASCII that has none.
struct NarrowGlyph {
  wchar_t glyph = L' ';
  bool lineDrawing = false;
};
NarrowGlyph NarrowGlyphOf(std::uint8_t code);

}  // namespace vevuz1
