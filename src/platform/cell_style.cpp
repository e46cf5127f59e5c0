#include "platform/cell_style.h"

#include <array>

namespace vevuz1 {
namespace {

// The pairs the screens rely on. The tagging list's four attributes (line, tagged line,
// bar, bar on a tagged entry) are all told apart from each other; the menus, the help,
// the file picker and the prompts each set their highlight against their plain text.
constexpr Distinction kDistinctions[] = {
    {"a tagged line and an untagged one",
     0xF0,
     0x70,
     false,
     {kMarkUnderline, kMarkBold, kMarkBlink}},
    {"the bar on a tagged entry and on an untagged one",
     0x0F,
     0x07,
     false,
     {kMarkBold, kMarkUnderline, kMarkStandout}},
    {"the tagging bar and an untagged line", 0x07, 0x70, false, {kMarkStandout, kMarkUnderline}},
    {"the tagging bar on a tagged entry and a tagged line", 0x0F, 0xF0, false, {}},
    {"the tagging bar and a tagged line", 0x07, 0xF0, false, {}},
    {"the tagging bar on a tagged entry and an untagged line", 0x0F, 0x70, false, {}},
    {"the current item of the main menu and a plain one", 0x60, 0x07, false, {}},
    {"the current item of the main menu in black and white and a plain one", 0x70, 0x07, false, {}},
    {"a first letter in the main menu and the plain text",
     0x0E,
     0x07,
     false,
     {kMarkBold, kMarkUnderline}},
    {"the highlighted entry of a pop-up menu and a plain one",
     0x4F,
     0x30,
     true,
     {kMarkBold, kMarkUnderline}},
    {"the highlighted help topic and a plain one", 0x70, 0x07, true, {}},
    {"the highlighted file of the file picker and a plain one",
     0x4F,
     0x70,
     true,
     {kMarkBold, kMarkUnderline}},
    {"a prompt and the text", 0x70, 0x17, true, {}},
    {"a highlighted message and the text", 0x1E, 0x17, true, {kMarkBold, kMarkUnderline}},
};

// DOS colour order (blue is 1, red 4) to the ANSI order of the terminal (red 1, blue 4).
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// How bright a text colour looks, on the VGA palette (brown is dark yellow).
int Luma(int colour) {
  int r = (colour & 4) ? 2 : 0;
  int g = (colour & 2) ? 2 : 0;
  int b = (colour & 1) ? 2 : 0;
  if (colour == 6) g = 1;
  if (colour & 8) ++r, ++g, ++b;
  return 299 * r + 587 * g + 114 * b;
}

unsigned UsableMarks(const TerminalCaps& caps) {
  return DepthOf(caps) == ColourDepth::kNone ? caps.marks : caps.marks & ~caps.marksNotWithColour;
}

// The attribute in the terminal's colours alone, before any distinction is looked after.
CellStyle BaseStyle(const TerminalCaps& caps, std::uint8_t attr, bool blink) {
  const unsigned usable = UsableMarks(caps);
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  const bool high = (attr & 0x80) != 0;
  CellStyle style;
  if (high && blink && (usable & kMarkBlink)) style.marks |= kMarkBlink;
  switch (DepthOf(caps)) {
    case ColourDepth::kSixteen:
      style.fg = kAnsi[fg & 7] + (fg & 8);
      style.bg = kAnsi[bg] + (high && !blink ? 8 : 0);
      break;
    case ColourDepth::kBrightText:
      style.fg = kAnsi[fg & 7] + (fg & 8);
      style.bg = kAnsi[bg];
      break;
    case ColourDepth::kEight:
      style.fg = kAnsi[fg & 7];
      style.bg = kAnsi[bg];
      if ((fg & 8) && (usable & kMarkBold)) style.marks |= kMarkBold;
      break;
    case ColourDepth::kNone: {
      const int shownBg = bg + (high && !blink ? 8 : 0);
      if (Luma(shownBg) > Luma(fg)) {
        if (usable & kMarkReverse) {
          style.marks |= kMarkReverse;
        } else if (usable & kMarkStandout) {
          style.marks |= kMarkStandout;
        }
      } else if ((fg & 8) && (usable & kMarkBold)) {
        style.marks |= kMarkBold;
      }
      break;
    }
  }
  return style;
}

// The first of the marks the terminal can show that the style does not have yet.
unsigned FirstNewMark(std::span<const unsigned> marks, unsigned usable, const CellStyle& style) {
  for (const unsigned mark : marks) {
    if (mark != 0 && (usable & mark) && !(style.marks & mark)) return mark;
  }
  return 0;
}

}  // namespace

ColourDepth DepthOf(const TerminalCaps& caps) {
  if (caps.colours >= 16 && caps.pairs >= 256) return ColourDepth::kSixteen;
  if (caps.colours >= 16 && caps.pairs >= 128) return ColourDepth::kBrightText;
  if (caps.colours >= 8 && caps.pairs >= 64) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

CellStyle StyleOf(const TerminalCaps& caps, std::uint8_t attr, bool blink) {
  const unsigned usable = UsableMarks(caps);
  CellStyle style = BaseStyle(caps, attr, blink);
  bool decided = false;
  for (const Distinction& d : kDistinctions) {
    if (d.attr != attr || d.blink != blink) continue;
    decided = true;
    if (style == BaseStyle(caps, d.other, blink))
      style.marks |= FirstNewMark(d.marks, usable, style);
  }
  // Any other bright background the terminal cannot show still shows as something.
  const bool lostBackground = (attr & 0x80) && !blink && DepthOf(caps) != ColourDepth::kSixteen;
  if (!decided && lostBackground) {
    constexpr unsigned kFallback[] = {kMarkUnderline, kMarkBold};
    style.marks |= FirstNewMark(kFallback, usable, style);
  }
  return style;
}

std::span<const Distinction> Distinctions() {
  return kDistinctions;
}

NarrowGlyph NarrowGlyphOf(std::uint8_t code) {
  static constexpr char kBoxes[] =  // codes 0xB3 to 0xDA
      "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
  if (code >= 0x20 && code < 0x7F) return {code, false};
  if (code >= 0xB3 && code <= 0xDA) return {kBoxes[code - 0xB3], true};
  switch (code) {
    case 0x00:
      return {' ', false};
    case 0xB0:
    case 0xB1:
    case 0xB2:
      return {'a', true};
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
    case 0xFE:
      return {'0', true};
    case 0xF8:
      return {'f', true};
    case 0xF1:
      return {'g', true};
    case 0xF3:
      return {'y', true};
    case 0xF2:
      return {'z', true};
    case 0xE3:
      return {'{', true};
    case 0x9C:
      return {'}', true};
    case 0x07:
    case 0xF9:
    case 0xFA:
      return {'~', true};
    case 0x18:
    case 0x1E:
      return {'-', true};
    case 0x19:
    case 0x1F:
      return {'.', true};
    case 0x1A:
    case 0x10:
      return {'+', true};
    case 0x1B:
    case 0x11:
      return {',', true};
    case 0xFF:
      return {' ', false};
    default:
      return {'?', false};
  }
}

}  // namespace vevuz1
