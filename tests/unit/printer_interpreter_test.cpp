#include "platform/printer_interpreter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace vevuz1 {

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads for TextRun and
// PrintedPage must stand in the namespace of those types, outside the unnamed one below. A failed
// comparison then shows readable runs.
static void PrintTo(const TextRun& r, std::ostream* os) {
  *os << "{x " << r.x << " y " << r.y << " adv " << r.advance << (r.bold ? " bold" : "")
      << (r.underline ? " ul" : "") << (r.condensed ? " cond" : "") << (r.doubleWidth ? " dw" : "")
      << " \"" << r.text << "\"}";
}

static void PrintTo(const PrintedPage& p, std::ostream* os) {
  *os << "page[";
  for (const TextRun& r : p.runs) PrintTo(r, os);
  *os << "]";
}

namespace {

using Pages = std::vector<PrintedPage>;

// A run in pica at a column (from 0) of a 6-lpi line (from 0).
TextRun At(int column, int line, std::string text) {
  // The advance is not named, so it keeps the default that TextRun gives it; Double multiplies
  // that value.
  return {.x = column * kPicaAdvance, .y = line * kSixLpiSpacing, .text = std::move(text)};
}

TextRun Bold(TextRun r) {
  r.bold = true;
  return r;
}
TextRun Underlined(TextRun r) {
  r.underline = true;
  return r;
}
TextRun Condensed(TextRun r) {
  r.condensed = true;
  // Looking at doubleWidth lets Condensed and Double be nested in either order: both ways end at 2
  // * 42 = 84.
  r.advance = r.doubleWidth ? 2 * kCondensedAdvance : kCondensedAdvance;
  return r;
}
TextRun Double(TextRun r) {
  r.doubleWidth = true;
  r.advance *= 2;
  return r;
}
// Replaces both coordinates from At, for runs that leave the pica grid after a change of pitch or
// line spacing.
TextRun Placed(TextRun r, int x, int y) {
  r.x = x;
  r.y = y;
  return r;
}

// Each call makes a fresh interpreter, so no mode or head position carries over from one case to
// the next.
Pages Interpret(const std::string& bytes, PrinterInterpreter::Form form = {}) {
  PrinterInterpreter printer(form);
  printer.Feed(bytes);
  return printer.Pages();
}

// The same bytes a byte at a time: no sequence may depend on arriving whole.
Pages InterpretByteByByte(const std::string& bytes, PrinterInterpreter::Form form = {}) {
  PrinterInterpreter printer(form);
  // Building the string from a count and a character keeps a NUL byte as real input. Commands are
  // cut between Feed calls, so half-read ones must survive until the next call.
  for (const char c : bytes) printer.Feed(std::string(1, c));
  return printer.Pages();
}

struct Case {
  const char* name;
  // A std::string because many sequences contain NUL bytes, which would end a plain C string.
  std::string bytes;
  Pages pages;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Must stay above kCases, which uses it while being initialised at run time, in order of
// definition. Joining it with + also ends the hex escape: in one literal, "\x1B" followed by E
// would be read as a single longer escape. Literals in the table are split after \x0F and the like
// for the same reason.
const std::string kEsc = "\x1B";

// The bytes of a literal, NULs included.
template <std::size_t N>
std::string B(const char (&bytes)[N]) {
  // N counts the closing NUL that the compiler adds, so it is left off: B("-\0D") has N = 4 and
  // gives the three bytes '-', NUL and 'D'.
  return std::string(bytes, N - 1);
}

// A mode change starts a new run where the head stands. After "A" at 72 units, two condensed
// characters of 42 put "D" at 72 + 84 = 156. A backspace uses the current pitch, so from 72 in
// condensed it lands on 30. Line spacing counts from the next feed: two at 90 and one at 120 put
// the last line at 300. Among the pages, an inner {} is a blank sheet, whereas {} for the whole
// field means no page at all.
const Case kCases[] = {
    {"CR LF lines", "AB\r\nCD\r\n", {{{At(0, 0, "AB"), At(0, 1, "CD")}}}},
    {"spaces are printed characters", "  A B\r\n", {{{At(0, 0, "  A B")}}}},
    {"nothing printed gives no page", "\r\n\r\n" + kEsc + "E" + kEsc + "@", {}},
    {"a form feed ends the page; the last one makes no page of its own",
     "A\r\n\fB\r\n\f",
     {{{At(0, 0, "A")}}, {{At(0, 0, "B")}}}},
    {"a form feed at the start ejects a blank sheet", "\fA", {{}, {{At(0, 0, "A")}}}},
    {"two form feeds: a blank sheet between", "A\f\fB", {{{At(0, 0, "A")}}, {}, {{At(0, 0, "B")}}}},
    {"a form feed returns to the left margin", "AB\fC", {{{At(0, 0, "AB")}}, {{At(0, 0, "C")}}}},
    {"SI, DC2 and ESC SI switch condensed in the middle of a line and a page",
     "A\x0F"
     "BC\x12"
     "D\r\n" +
         kEsc +
         "\x0F"
         "E\x12\r\nF",
     {{{At(0, 0, "A"), Condensed(Placed(At(0, 0, "BC"), 72, 0)),
        Placed(At(0, 0, "D"), 72 + 2 * 42, 0), Condensed(At(0, 1, "E")), At(0, 2, "F")}}}},
    {"bold spans lines until ESC F",
     kEsc + "EAB\r\nCD" + kEsc + "FE\r\n",
     {{{Bold(At(0, 0, "AB")), Bold(At(0, 1, "CD")), At(2, 1, "E")}}}},
    {"bold survives a form feed",
     kEsc + "EA\fB",
     {{{Bold(At(0, 0, "A"))}}, {{Bold(At(0, 0, "B"))}}}},
    {"underline: 1 and \"1\" on, 0 and \"0\" off, other values leave it",
     kEsc + "-1A" + kEsc + "-0B" + kEsc +
         "-\x01"
         "C" +
         kEsc + B("-\0D") + kEsc + "-7E",
     {{{Underlined(At(0, 0, "A")), At(1, 0, "B"), Underlined(At(2, 0, "C")), At(3, 0, "DE")}}}},
    {"double width doubles the pitch, condensed too",
     kEsc + "W1AB" + kEsc + "W0C\x0F" + kEsc + "W1D",
     {{{Double(At(0, 0, "AB")), At(4, 0, "C"), Condensed(Double(Placed(At(0, 0, "D"), 360, 0)))}}}},
    {"ESC 0 and ESC 2: 8 and 6 lines per inch from the next line feed",
     "A" + kEsc + "0\r\nB\r\nC" + kEsc + "2\r\nD",
     {{{At(0, 0, "A"), Placed(At(0, 0, "B"), 0, 90), Placed(At(0, 0, "C"), 0, 180),
        Placed(At(0, 0, "D"), 0, 300)}}}},
    {"ESC @ puts every mode back",
     kEsc + "E\x0F" + kEsc + "-1" + kEsc + "W1" + kEsc + "0A" + kEsc + "@B\r\nC",
     {{{Underlined(Bold(Condensed(Double(At(0, 0, "A"))))), Placed(At(0, 0, "B"), 84, 0),
        At(0, 1, "C")}}}},
    {"BS prints the next character over the last",
     "AB\b_\b\bC",
     {{{At(0, 0, "AB"), At(1, 0, "_"), At(0, 0, "C")}}}},
    {"BS at the margin stays there", "\bA\b\b\bB", {{{At(0, 0, "A"), At(0, 0, "B")}}}},
    {"BS steps back by the pitch in use",
     "A\x0F\bB",
     {{{At(0, 0, "A"), Condensed(Placed(At(0, 0, "B"), 30, 0))}}}},
    {"CR prints the line again over itself",
     "ABC\r___\r\n",
     {{{At(0, 0, "ABC"), At(0, 0, "___")}}}},
    {"other control bytes and DEL are skipped",
     B("A\0\a\t\v\x0E\x11\x13\x14\x18\x7F"
       "B"),
     {{{At(0, 0, "AB")}}}},
    {"code page 437 characters above 127 are printed",
     "\xC9\xCD\xBB\x82\xFF",
     {{{At(0, 0, "\xC9\xCD\xBB\x82\xFF")}}}},
    {"unknown ESC commands end at their command byte",
     "A" + kEsc + "MB" + kEsc + "gC" + kEsc +
         "\x1B"
         "D",
     {{{At(0, 0, "ABCD")}}}},
    {"one-argument commands take their argument",
     kEsc + "3\x41" + kEsc + "!\x0D" + kEsc + "x1" + "A",
     {{{At(0, 0, "A")}}}},
    {"ESC C n and ESC C NUL n", kEsc + "CB" + kEsc + B("C\0\x0B") + "A", {{{At(0, 0, "A")}}}},
    {"bit-image data is passed over however it looks",
     kEsc + B("K\x03\x00\r\n\f") + kEsc + B("*\x00\x02\x00\x0C\x0C") + kEsc +
         B("*\x27\x01\x00\r\n\f") + kEsc + B("^\x00\x01\x00\f\f") + "A",
     {{{At(0, 0, "A")}}}},
    {"ESC/P 2 commands with a length: ESC ( and ESC X",
     kEsc + B("(U\x01\x00\n") + kEsc + B("(C\x02\x00\f\f") + kEsc + B("X\x00\x10\x00") + "A",
     {{{At(0, 0, "A")}}}},
    {"tab and channel lists end at NUL or when full",
     kEsc +
         B("D\x08\x10\x00"
           "A") +
         kEsc +
         B("b\x01\x05\x00"
           "B") +
         kEsc + "B" + std::string(16, '\x05') + "C",
     {{{At(0, 0, "ABC")}}}},
    {"user-defined characters: each with its own columns of data",
     kEsc + B("&\0AB") + B("\0\x01\0") + "\r\n\f" + B("\0\x02\0") + "\f\f\f\f\f\f" + "C",
     {{{At(0, 0, "C")}}}},
    {"raster graphics, uncompressed and run-length compressed",
     kEsc + B(".\0\x0A\x0A\x02\x09\x00") + "\f\f\f\f" + kEsc + B(".\x01\x0A\x0A\x02\x10\x00") +
         "\x01\f\f" + "\xFE\f" + "A",
     {{{At(0, 0, "A")}}}},
};

class PrinterInterpreterTable : public ::testing::TestWithParam<Case> {};

TEST_P(PrinterInterpreterTable, PrintsWhatThePrinterWould) {
  const Case& c = GetParam();
  EXPECT_EQ(Interpret(c.bytes), c.pages);
  EXPECT_EQ(InterpretByteByByte(c.bytes), c.pages) << "a byte at a time";
}

INSTANTIATE_TEST_SUITE_P(Sequences, PrinterInterpreterTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             const char ch = *p;
                             // Test names may hold only letters, digits and underscores, so the
                             // rest is dropped. The cast is needed because isalnum is undefined
                             // for negative char values.
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           }
                           // The index keeps names unique even if two cases shrink to the same
                           // letters; the first becomes CRLFlines_0.
                           return name + "_" + std::to_string(info.index);
                         });

TEST(PrinterInterpreterForm, LongLinesWrapAtTheWidth) {
  // The width is 216 units and length 0 means no sheet end. Three pica characters fill it exactly,
  // and the fourth wraps. In condensed, five take 210 and a sixth would reach 252, so "F" starts
  // the second line.
  const PrinterInterpreter::Form form{.width = 3 * kPicaAdvance, .length = 0};
  EXPECT_EQ(Interpret("ABCDEFG\r\nH", form),
            Pages({{{At(0, 0, "ABC"), At(0, 1, "DEF"), At(0, 2, "G"), At(0, 3, "H")}}}));
  // Condensed characters are narrower: seven of them fit where three pica ones do.
  EXPECT_EQ(Interpret("\x0F"
                      "ABCDEFGH",
                      form),
            Pages({{{Condensed(At(0, 0, "ABCDE")), Condensed(At(0, 1, "FGH"))}}}));
}

TEST(PrinterInterpreterForm, ALinePastTheSheetGoesOntoTheNext) {
  // A sheet of 360 units holds three lines of 120. Seven line feeds move 840 units, which is two
  // sheets and 120 more, so "2" lands on the third page's second line, at column 0 because a bare
  // line feed also returns to the margin. At 8 lines per inch, four lines of 90 fill the sheet and
  // the fifth opens the next.
  const PrinterInterpreter::Form form{.width = 8 * kPrinterUnitsPerInch, .length = 3 * 120};
  EXPECT_EQ(Interpret("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", form),
            Pages({{{At(0, 0, "1"), At(0, 1, "2"), At(0, 2, "3")}},
                   {{At(0, 0, "4"), At(0, 1, "5"), At(0, 2, "6")}},
                   {{At(0, 0, "7")}}}));
  // Blank lines run on over the sheet's end; a whole blank sheet is a page.
  EXPECT_EQ(Interpret("1" + std::string(7, '\n') + "2", form),
            Pages({{{At(0, 0, "1")}}, {}, {{At(0, 1, "2")}}}));
  // At 8 lines per inch the part of a line that would cross the sheet's end moves along.
  EXPECT_EQ(Interpret("\x1B"
                      "0"
                      "1\n2\n3\n4\n5",
                      form),
            Pages({{{At(0, 0, "1"), Placed(At(0, 0, "2"), 0, 90), Placed(At(0, 0, "3"), 0, 180),
                     Placed(At(0, 0, "4"), 0, 270)}},
                   {{At(0, 0, "5")}}}));
  // 66 lines at 6 lines per inch fill an 11-inch sheet exactly.
  std::string page;
  for (int i = 0; i < 66; ++i) page += "X\r\n";
  // The 132 lines end at 15840 units, exactly the foot of the second 7920-unit sheet. The closing
  // line feed must not add an empty third page.
  EXPECT_EQ(Interpret(page + page, {}).size(), 2u);
}

TEST(PrinterInterpreterForm, AnEndlessRollHasPagesOnlyAtFormFeeds) {
  std::string roll;
  for (int i = 0; i < 200; ++i) roll += "X\r\n";
  // With length 0 the 200 lines, far more than a default sheet holds, stay on one page until the
  // form feed.
  const Pages pages = Interpret(roll + "\fY", {.width = 5760, .length = 0});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].runs.size(), 200u);
  EXPECT_EQ(pages[0].runs.back(), At(0, 199, "X"));
}

TEST(PrinterInterpreterPosition, TellsWhereTheHeadStands) {
  PrinterInterpreter printer({});
  printer.Feed("AB\r\nC");
  EXPECT_EQ(printer.position(), (PrintPosition{.page = 0, .y = 120, .x = 72}));
  // The second Feed carries on from the first: the form feed moves to page 1 and the left margin,
  // then two pica characters bring x to 144.
  printer.Feed("\fDE");
  EXPECT_EQ(printer.position(), (PrintPosition{.page = 1, .y = 0, .x = 144}));
  // TakePages empties the interpreter and puts the head back at the start, so the position has to
  // be read before this call.
  EXPECT_EQ(printer.TakePages().size(), 2u);
  EXPECT_TRUE(printer.Pages().empty()) << "handing the pages over starts afresh";
  EXPECT_EQ(printer.position(), PrintPosition{});
}

}  // namespace
}  // namespace vevuz1
