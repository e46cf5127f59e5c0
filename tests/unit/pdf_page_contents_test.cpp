#include "platform/pdf_page_contents.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/printer_interpreter.h"

namespace vevuz1 {
namespace {

constexpr double kLetterWidth = 612;
constexpr double kLetterHeight = 792;

PlacedRun Placed(double x, double baseline, std::string text, double size = 12,
                 double advance = 7.2) {
  PlacedRun run;
  run.x = x;
  run.baseline = baseline;
  run.size = size;
  run.advance = advance;
  run.text = std::move(text);
  return run;
}

PlacedRun Bold(PlacedRun run) {
  run.bold = true;
  return run;
}

PlacedRun Underlined(PlacedRun run) {
  run.underline = true;
  return run;
}

// Courier's characters are 0.6 of their size wide.
ContentFaces TwoFaces() {
  ContentFaces faces;
  faces.regular = {"F1", 0.6, false};
  faces.bold = {"F2", 0.6, false};
  return faces;
}

std::string Contents(std::vector<PlacedRun> runs, const ContentFaces& faces = TwoFaces()) {
  const PdfPage page{kLetterWidth, kLetterHeight, std::move(runs)};
  std::string out;
  AppendPageContents(page, faces, out);
  return out;
}

TEST(PdfPageContents, TheOperatorsOfEachKindOfPage) {
  ContentFaces drawnBold = TwoFaces();
  drawnBold.bold = {"F1", 0.6, true};
  std::array<std::uint8_t, 256> encoding{};
  for (int c = 0; c < 256; ++c)
    encoding[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
  encoding[0x82] = 0xE9;  // é, from the code page to WinAnsi
  ContentFaces translated = TwoFaces();
  translated.encoding = &encoding;

  struct Case {
    const char* name;
    std::vector<PlacedRun> runs;
    ContentFaces faces;
    std::string want;
  };
  const Case cases[] = {
      {"nothing printed", {}, TwoFaces(), ""},
      {"one run: moved to from the page's corner",
       {Placed(36, 45, "HELLO")},
       TwoFaces(),
       "BT\n/F1 12 Tf\n36 747 Td\n(HELLO) Tj\nET\n"},
      // A line below at the same edge costs only the leading, which is set once; two lines
      // down steps the leading twice; a run to the right, and the edge back from it, are
      // moved to from the start of the line the reader stands on.
      {"lines down the page",
       {Placed(36, 45, "A"), Placed(36, 57, "B"), Placed(36, 69, "C"), Placed(36, 93, "D"),
        Placed(108, 93, "E"), Placed(36, 105, "F")},
       TwoFaces(),
       "BT\n/F1 12 Tf\n36 747 Td\n(A) Tj\n12 TL\n(B) '\n(C) '\nT*\n(D) '\n72 0 Td\n(E) Tj\n"
       "-72 -12 Td\n(F) Tj\nET\n"},
      {"a line spacing of its own gets a leading of its own",
       {Placed(36, 45, "A"), Placed(36, 57, "B"), Placed(36, 66, "C"), Placed(36, 75, "D")},
       TwoFaces(),
       "BT\n/F1 12 Tf\n36 747 Td\n(A) Tj\n12 TL\n(B) '\n9 TL\n(C) '\n(D) '\nET\n"},
      // Condensed print: a smaller face scaled across to the pitch; bold is the other face.
      {"condensed, then bold on the same line",
       {Placed(36, 45, "NAME", 8.4, 4.2), Bold(Placed(56.4, 45, "TEAM", 8.4, 4.2)),
        Placed(36, 57, "PG", 12, 7.2)},
       TwoFaces(),
       "BT\n/F1 8.4 Tf\n83.33333 Tz\n36 747 Td\n(NAME) Tj\n/F2 8.4 Tf\n20.4 0 Td\n(TEAM) Tj\n"
       "/F1 12 Tf\n100 Tz\n-20.4 -12 Td\n(PG) Tj\nET\n"},
      {"bold drawn with the regular face's outlines",
       {Placed(36, 45, "A"), Bold(Placed(43.2, 45, "B")), Placed(50.4, 45, "C")},
       drawnBold,
       "0.35 w\nBT\n/F1 12 Tf\n36 747 Td\n(A) Tj\n2 Tr\n7.2 0 Td\n(B) Tj\n0 Tr\n7.2 0 Td\n"
       "(C) Tj\nET\n"},
      {"delimiters and bytes above ASCII escaped",
       {Placed(36, 45, "(a\\b) \xC9\x82")},
       TwoFaces(),
       "BT\n/F1 12 Tf\n36 747 Td\n(\\(a\\\\b\\) \\311\\202) Tj\nET\n"},
      {"the faces' encoding",
       {Placed(36, 45, "Caf\x82 (1)"), Placed(36, 57, "plain")},
       translated,
       "BT\n/F1 12 Tf\n36 747 Td\n(Caf\\351 \\(1\\)) Tj\n12 TL\n(plain) '\nET\n"},
      {"underlines drawn after the text, 2 points below the baseline",
       {Underlined(Placed(36, 45, "AB")), Placed(36, 57, "C"), Underlined(Placed(36, 69, "  "))},
       TwoFaces(),
       "BT\n/F1 12 Tf\n36 747 Td\n(AB) Tj\n12 TL\n(C) '\n(  ) '\nET\n0.6 w\n36 745 m\n50.4 745 l\n"
       "36 721 m\n50.4 721 l\nS\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Contents(c.runs, c.faces), c.want) << c.name;
}

// What a PDF reader makes of the text operators: the place and the text of each string
// shown.
struct Shown {
  double x = 0;
  double y = 0;
  std::string text;
};

std::vector<Shown> ReadBack(const std::string& contents) {
  std::vector<Shown> shown;
  std::vector<double> numbers;
  double lineX = 0, lineY = 0, leading = 0;
  std::string text;
  for (std::size_t i = 0; i < contents.size();) {
    const char c = contents[i];
    if (c == ' ' || c == '\n') {
      ++i;
    } else if (c == '(') {
      text.clear();
      for (++i; contents[i] != ')'; ++i) {
        if (contents[i] != '\\') {
          text.push_back(contents[i]);
        } else if (contents[i + 1] >= '0' && contents[i + 1] <= '7') {
          text.push_back(static_cast<char>(std::stoi(contents.substr(i + 1, 3), nullptr, 8)));
          i += 3;
        } else {
          text.push_back(contents[++i]);
        }
      }
      ++i;
    } else if (c == '-' || c == '.' || (c >= '0' && c <= '9')) {
      std::size_t used = 0;
      numbers.push_back(std::stod(contents.substr(i, 32), &used));
      i += used;
    } else if (c == '/') {
      i = contents.find(' ', i);
    } else {
      const std::size_t end = contents.find_first_of(" \n", i);
      const std::string op = contents.substr(i, end - i);
      i = end;
      if (op == "Td") {
        lineX += numbers[numbers.size() - 2];
        lineY += numbers.back();
      } else if (op == "TL") {
        leading = numbers.back();
      } else if (op == "T*" || op == "'") {
        lineY -= leading;
      }
      if (op == "Tj" || op == "'") shown.push_back({lineX, lineY, text});
      numbers.clear();
    }
  }
  return shown;
}

// A condensed page of many line spacings and positions, as the printer lays it out: every
// run stands where the layout put it, however far down the page, with no rounding added up.
TEST(PdfPageContents, EveryRunReadsBackAtItsPlace) {
  // ESC as an octal escape, which ends after three digits: the letters after it stay letters.
  const std::string reset = "\033@", condensed = "\x0F", pica = "\x12";
  const std::string eightLpi = "\0330", sixLpi = "\0332", boldOn = "\033E", boldOff = "\033F";
  const auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  std::string bytes = reset + condensed;
  for (int line = 0; line < 60; ++line) {
    if (line == 20) bytes += eightLpi;
    if (line == 40) bytes += sixLpi + pica;
    // Most lines start at the left edge and are a run each, some start further in, every
    // fifth has bold in it; some are followed by blank lines, up to more than the leading is
    // stepped for.
    const std::string tail = line % 5 == 0 ? blanks(line % 7) + boldOn + "(BOLD)" + boldOff : "";
    bytes += blanks(line % 4 == 3 ? 2 : 0) + "NAME " + std::to_string(line) + tail + " TAIL\r\n";
    if (line % 11 == 0) bytes += "\r\n\r\n";
    if (line % 13 == 0) bytes += "\r\n\r\n\r\n\r\n\r\n";
  }
  PrinterInterpreter printer(PrinterInterpreter::Form{});
  printer.Feed(bytes);
  const std::vector<PdfPage> pages = LayOutPages(printer.TakePages(), PdfPageSetup{});
  ASSERT_EQ(pages.size(), 2U) << "the lines run over onto a second sheet";
  for (const PdfPage& page : pages) {
    std::string contents;
    AppendPageContents(page, TwoFaces(), contents);
    const std::vector<Shown> shown = ReadBack(contents);
    ASSERT_EQ(shown.size(), page.runs.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const PlacedRun& run = page.runs[k];
      EXPECT_NEAR(shown[k].x, run.x, 1e-4) << k;
      EXPECT_NEAR(shown[k].y, page.height - run.baseline, 1e-4) << k;
      EXPECT_EQ(shown[k].text, run.text) << k;
    }
  }
}

}  // namespace
}  // namespace vevuz1
