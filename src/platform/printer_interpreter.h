#pragma once
// What a dot-matrix printer of the ESC/P family makes of a report's bytes: pages of text
// runs, each at its place on the sheet with its pitch and style. Pure: bytes in, pages out,
// so that anything drawing the pages (a PDF) prints what the printer would have printed.
//
// Understood: CR, LF (a new line at the left margin), FF (the next sheet), BS (one character
// back, so that the next one prints over it), SI and ESC SI (condensed, 17.14 characters per
// inch), DC2 (condensed off), ESC @ (every mode back to its default), ESC E / ESC F (bold),
// ESC - n (underline), ESC W n (double width), ESC 0 / ESC 2 (8 or 6 lines per inch). Every
// other control byte is skipped, and every other ESC sequence is read to its end by the
// length the ESC/P reference gives it (graphics data and lists included) and has no effect:
// none of its bytes is ever printed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vevuz1 {

// Positions are in 1/720 inch: every pitch and line spacing of the printer is a whole
// number of them (a pica character 72, a condensed one 42, a 6-lpi line 120, an 8-lpi 90).
inline constexpr int kPrinterUnitsPerInch = 720;
inline constexpr int kPicaAdvance = 72;
inline constexpr int kCondensedAdvance = 42;
inline constexpr int kSixLpiSpacing = 120;
inline constexpr int kEightLpiSpacing = 90;

// Characters printed one after another in one style.
struct TextRun {
  int x = 0;                   // the first character's left edge, from the left margin
  int y = 0;                   // the print line's top, from the top of the sheet's printable area
  int advance = kPicaAdvance;  // per character: the pitch, doubled in double width
  bool bold = false;
  bool underline = false;
  bool condensed = false;
  bool doubleWidth = false;
  std::string text;  // code page 437, never a control byte

  int end() const { return x + advance * static_cast<int>(text.size()); }
  bool operator==(const TextRun&) const = default;
};

struct PrintedPage {
  std::vector<TextRun> runs;
  bool operator==(const PrintedPage&) const = default;
};

// Where the print head stands: the page (from 0) and the position on it.
struct PrintPosition {
  int page = 0;
  int y = 0;
  int x = 0;
  bool operator==(const PrintPosition&) const = default;
};

class PrinterInterpreter {
 public:
  // The sheet's printable area from the margins. A character that would end past the width
  // goes to the start of the next line, as the printer wraps a line at its right margin. A
  // line that would end past the length goes onto the next sheet, the part of it that runs
  // over kept; a length of 0 is an endless roll, where only FF starts a new page.
  struct Form {
    int width = 8 * kPrinterUnitsPerInch;
    int length = 11 * kPrinterUnitsPerInch;
  };

  explicit PrinterInterpreter(Form form);

  // Bytes in any pieces: a sequence split between two calls reads as one.
  void Feed(std::string_view bytes);

  // The pages so far: every sheet that FF (or a full sheet) ended, blank ones included,
  // and the one under way if anything is printed on it. No pages for output that prints
  // nothing.
  std::vector<PrintedPage> Pages() const;
  // The same, handed over; the interpreter starts afresh.
  std::vector<PrintedPage> TakePages();

  PrintPosition position() const { return {static_cast<int>(pages_.size()) - 1, y_, x_}; }

 private:
  enum class State : std::uint8_t { kText, kEscape, kArguments, kSkip, kList, kUserChars, kRaster };

  void Text(unsigned char byte);
  void Print(std::string_view text);
  void Append(std::string_view part, int advance);
  void NewLine();
  void NewPage();
  void Reset();
  void StartEscape(unsigned char command);
  void Argument(unsigned char byte);
  void EndEscape();
  void Skip(long count);
  void RasterByte(unsigned char byte);
  int Advance() const;
  int Spacing() const { return eightLpi_ ? kEightLpiSpacing : kSixLpiSpacing; }

  Form form_;
  std::vector<PrintedPage> pages_;
  int x_ = 0;
  int y_ = 0;
  bool bold_ = false;
  bool underline_ = false;
  bool condensed_ = false;
  bool doubleWidth_ = false;
  bool eightLpi_ = false;

  // The ESC sequence being read.
  State state_ = State::kText;
  unsigned char command_ = 0;
  std::string arguments_;
  std::size_t wanted_ = 0;     // arguments still to come before the command is complete
  long skip_ = 0;              // data bytes still to pass over
  int listLeft_ = 0;           // values a NUL-ended list may still have
  long charsLeft_ = 0;         // user-defined characters still to come
  long rasterLeft_ = 0;        // raster bytes still to come, once decompressed
  int rasterLiteral_ = 0;      // literal bytes of a compressed raster's current piece
  bool rasterRepeat_ = false;  // the next byte is repeated rasterCount_ times
  int rasterCount_ = 0;
};

}  // namespace vevuz1
