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

}  // namespace vevuz1
