// Every report of a generated league printed to a "pdf:" printer and read back with
// poppler-utils, beside the same report printed to a file as a dot-matrix printer gets it:
// each page's text is the page the report printed, the bold fonts are there where the
// report prints bold, the 132-column reports stay on the page, and labels on a sheet lie
// in their cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/cp437.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/pdf_layout.h"
#include "platform/pdf_printer.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/poppler.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::BoxedPage;
using testing::BoxedWords;
using testing::Fonts;
using testing::HavePoppler;
using testing::PageCount;
using testing::PdfPages;
using testing::ReadFileText;
using testing::Word;

// ---- The report's own text -------------------------------------------------------------

std::vector<std::string> Lines(std::string_view text, std::string_view end) {
  std::vector<std::string> lines;
  for (std::size_t at; (at = text.find(end)) != std::string_view::npos;) {
    lines.emplace_back(text.substr(0, at));
    text.remove_prefix(at + end.size());
  }
  lines.emplace_back(text);
  return lines;
}

// A page as text extraction gives it: no blanks at line ends, no empty lines above or below
// the text, and the left margin the page's lines have in common taken off.
std::vector<std::string> Normalized(std::vector<std::string> lines) {
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  std::size_t margin = std::string::npos;
  for (const std::string& line : lines) {
    if (!line.empty()) margin = std::min(margin, line.find_first_not_of(' '));
  }
  for (std::string& line : lines) {
    if (!line.empty()) line.erase(0, margin);
  }
  return lines;
}

struct ReportRun {
  const char* name;
  const char* keys;  // the menu and the report's questions; "1" is Output to Printer
  bool bold;         // prints bold (the ballot's instruction, the forms' headings)
  bool wide;         // 132 columns in condensed print
};

// Every record is tagged (Alt-F10 F9) and every question takes its first answer.
const ReportRun kReports[] = {
    {"player master", R"("P" "M" Enter Alt-F10 F9 Enter Enter "1")", false, false},
    {"player master compressed", R"("P" Down Enter Enter Alt-F10 F9 Enter Enter "1")", false, true},
    {"player phonebook big print", R"("P" "P" Enter Alt-F10 F9 Enter Enter "1")", false, false},
    {"player phonebook money", R"("P" Down Down Down Enter Enter Alt-F10 F9 Enter Enter "1")",
     false, true},
    {"player phonebook note", R"("P" Down Down Down Down Enter Enter Alt-F10 F9 Enter Enter "1")",
     false, true},
    {"player phonebook shirts",
     R"("P" Down Down Down Down Down Enter Enter Alt-F10 F9 Enter Enter "1")", false, true},
    {"voting ballot",
     R"("P" "V" Enter Alt-F10 F9 Enter "MAJOR BOYS" Enter "VOTE FOR ONE" Enter "1")", true, true},
    {"player labels", R"("P" "L" Enter Alt-F10 F9 Enter Enter Enter "1" Enter)", false, false},
    {"player forms", R"("P" "F" Enter Alt-F10 F9 Enter Enter Enter "1")", true, false},
    {"player blank forms",
     R"("P" Down Down Down Down Down Down Down Down Down Enter "03" Enter Enter "1")", true, false},
    {"top players statistics", R"("P" "T" Enter Enter F9 Enter Enter "A" "1" Enter "1")", false,
     true},
    {"adult master", R"("A" "M" Enter Alt-F10 F9 Enter Enter "1")", false, false},
    {"adult master compressed", R"("A" Down Enter Enter Alt-F10 F9 Enter Enter "1")", false, true},
    {"adult phonebook big print", R"("A" "P" Enter Alt-F10 F9 Enter Enter "1")", false, false},
    {"adult phonebook compressed", R"("A" Down Down Down Enter Enter Alt-F10 F9 Enter Enter "1")",
     false, true},
    {"adult labels", R"("A" "L" Enter Alt-F10 F9 Enter Enter Enter "1" Enter)", false, false},
    {"adult forms", R"("A" "F" Enter Alt-F10 F9 Enter Enter Enter "1")", true, false},
    {"adult blank forms", R"("A" Down Down Down Down Down Down Enter Enter Enter "1")", true,
     false},
    {"sponsor master", R"("S" "M" Alt-F10 F9 Enter "1")", false, true},
    {"sponsor phonebook", R"("S" "P" Alt-F10 F9 Enter "1")", false, true},
    {"sponsor labels", R"("S" "L" Alt-F10 F9 "1" Enter)", false, false},
    {"sponsor forms", R"("S" "F" Alt-F10 F9 Enter "1")", true, false},
    {"sponsor blank forms", R"("S" Down Down Down Down Enter Enter Enter "1")", true, false},
    {"player master stopped after the first player",
     R"("P" "M" Enter Alt-F10 F9 Enter Enter Polls 0 Esc "1")", false, false},
};

class PdfReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdffonts) is missing";
    GenerateLeague(league.path(), LeagueOptions{.players = 60, .adults = 30, .sponsors = 20});
    ctx = LoadSuiteContext(league / "SUITE.TOML");
    ctx.reportDate = "05/01/26";
  }

  // The report from the main menu, to the context's printer; the run ends with the script.
  void Run(const ReportRun& report) {
    DataFiles files = DataFiles::Open(ctx);
    testing::TestProgram<HeadlessBackend> run(ctx, files, ParseKeyScript(report.keys));
    try {
      RunProgram(run.p);
    } catch (const ScriptEnded&) {
    }
  }

  // The bytes a dot-matrix printer gets.
  std::string PrintBytes(const ReportRun& report) {
    ctx.printerDevice = out / "printer.out";
    fs::remove(ctx.printerDevice);
    Run(report);
    return ReadFileText(ctx.printerDevice);
  }

  // The report through a "pdf:" printer into NAME.pdf, which it writes anew. The script
  // ends while the path is shown: the file is whole by then, and nothing else is left.
  std::string PrintPdf(const ReportRun& report, const std::string& name) {
    const std::string pdf = out / (name + ".pdf");
    fs::remove(pdf);
    ctx.printerDevice = "pdf:" + pdf;
    Run(report);
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(out.path())) {
      if (e.path().filename().string().starts_with(".")) left.push_back(e.path());
    }
    EXPECT_EQ(left, std::vector<std::string>{}) << "no temporary file";
    EXPECT_TRUE(fs::exists(pdf));
    return pdf;
  }

  // The report's pages as text: the control texts of the context taken out, a page at
  // each end-of-page text, and a page that runs on past 66 lines continued on the next
  // sheet as the paper would.
  std::vector<std::vector<std::string>> ExpectedPages(std::string bytes) const {
    for (const std::string& codes : {ctx.printerInit, ctx.printerNormal, ctx.printerCondensed,
                                     ctx.printerBoldOn, ctx.printerBoldOff, ctx.printerP8,
                                     ctx.printerUN, ctx.printerUF, ctx.printerDN, ctx.printerDF}) {
      for (std::size_t at; !codes.empty() && (at = bytes.find(codes)) != std::string::npos;)
        bytes.erase(at, codes.size());
    }
    std::vector<std::string> sheets = Lines(bytes, ctx.pageEject);
    if (sheets.back().empty()) sheets.pop_back();
    std::vector<std::vector<std::string>> pages;
    for (const std::string& sheet : sheets) {
      std::vector<std::string> lines = Lines(sheet, "\r\n");
      for (std::string& line : lines) line = Cp437ToUtf8(line);
      for (std::size_t first = 0; first < lines.size(); first += 66) {
        const auto end = lines.begin() + static_cast<long>(std::min(first + 66, lines.size()));
        std::vector<std::string> page(lines.begin() + static_cast<long>(first), end);
        if (first == 0 || !Normalized(page).empty()) pages.push_back(Normalized(page));
      }
    }
    return pages;
  }

  bool Condensed(const std::string& bytes) const {
    return bytes.find(ctx.printerCondensed) != std::string::npos;
  }

  TempDir league;
  SuiteContext ctx;
  TempDir out;
};

TEST_F(PdfReportsTest, EveryReportReadsBackPageByPage) {
  for (const ReportRun& report : kReports) {
    SCOPED_TRACE(report.name);
    const std::string bytes = PrintBytes(report);
    ASSERT_FALSE(bytes.empty()) << "the report printed nothing";
    const std::string pdf = PrintPdf(report, "report");
    const std::vector<std::vector<std::string>> expected = ExpectedPages(bytes);
    EXPECT_EQ(PageCount(pdf), static_cast<int>(expected.size()));
    EXPECT_EQ(Condensed(bytes), report.wide);
    const std::vector<std::string> pages = PdfPages(pdf, report.wide ? 4.2 : 7.2);
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(Normalized(Lines(pages[i], "\n")), expected[i]) << "page " << i + 1;
    }
  }
}

// A report stopped with Esc is the PDF of what was printed, ending as the paper would.
TEST_F(PdfReportsTest, AStoppedReportEndsWithItsStopLine) {
  const std::vector<std::string> pages =
      PdfPages(PrintPdf(kReports[std::size(kReports) - 1], "stopped"), 7.2);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string> lines = Normalized(Lines(pages[0], "\n"));
  ASSERT_GT(lines.size(), 10u) << "the header and the first player";
  EXPECT_EQ(lines.back(), "Printing Terminated ...");
}

TEST_F(PdfReportsTest, BoldPrintIsInTheBoldFontAndNoFontIsEmbeddedForPlainText) {
  for (const ReportRun& report : kReports) {
    SCOPED_TRACE(report.name);
    const std::string fonts = Fonts(PrintPdf(report, "fonts"));
    EXPECT_NE(fonts.find("\nCourier "), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("Courier-Bold") != std::string::npos, report.bold) << fonts;
    EXPECT_EQ(fonts.find(" yes "), std::string::npos) << "nothing embedded:\n" << fonts;
  }
}

// Letter as it comes, then A4 with margins: the same text moved by the margins' change.
// A label sheet set for the label reports leaves the others on their paper.
TEST_F(PdfReportsTest, The132ColumnReportsKeepEveryColumnOnThePage) {
  int wide = 0;
  std::map<std::string, std::pair<double, double>> topLeft;  // of the first page's text
  for (const char* paper : {"letter", "a4"}) {
    ctx.pdfPaper = paper;
    if (*paper == 'a') {
      ctx.pdfMarginLeft = 0.25;
      ctx.pdfMarginTop = 0.5;
      ctx.pdfLabels = "avery5160";
    }
    for (const ReportRun& report : kReports) {
      if (!report.wide) continue;
      ++wide;
      SCOPED_TRACE(std::string(report.name) + " on " + paper);
      const std::vector<BoxedPage> pages = BoxedWords(PrintPdf(report, "wide"));
      ASSERT_FALSE(pages.empty());
      EXPECT_NEAR(pages[0].width, *paper == 'a' ? 595.3 : 612, 0.5);
      for (const BoxedPage& page : pages) {
        ASSERT_FALSE(page.words.empty());
        double right = 0;
        for (const Word& w : page.words) {
          EXPECT_GE(w.xMin, 0) << w.text;
          EXPECT_LE(w.xMax, page.width) << w.text;
          EXPECT_GE(w.yMin, 0) << w.text;
          EXPECT_LE(w.yMax, page.height) << w.text;
          right = std::max(right, w.xMax);
        }
        // The rule under the header runs across the 132 columns' width.
        EXPECT_GT(right, 0.8 * page.width);
      }
      double left = pages[0].width, top = pages[0].height;
      for (const Word& w : pages[0].words) {
        left = std::min(left, w.xMin);
        top = std::min(top, w.yMin);
      }
      if (*paper == 'l') {
        topLeft[report.name] = {left, top};
      } else {
        EXPECT_NEAR(left - topLeft[report.name].first, (0.25 - 0.2) * 72, 0.5);
        EXPECT_NEAR(top - topLeft[report.name].second, 0.5 * 72, 0.5);
      }
    }
  }
  EXPECT_EQ(wide, 2 * 10);
}

// The labels of the roll, six lines each, as the words each shows.
std::vector<std::string> RollLabels(const std::string& bytes) {
  const std::vector<std::string> lines = Lines(bytes.substr(bytes.find("\r\n")), "\r\n");
  std::vector<std::string> labels;
  for (std::size_t first = 0; first + 6 <= lines.size(); first += 6) {
    std::string words;
    for (std::size_t i = first; i < first + 6; ++i) {
      std::istringstream line(Cp437ToUtf8(lines[i]));
      for (std::string word; line >> word;) words += (words.empty() ? "" : " ") + word;
    }
    labels.push_back(words);
  }
  return labels;
}

TEST_F(PdfReportsTest, LabelsGoOntoASheetCellByCellWithTheAlignmentSampleOnce) {
  struct Case {
    const char* name;
    const char* keys;
    const char* sheet;
    std::size_t samples;  // how often the first label is printed
  };
  // The mailing labels' sample is printed three times before the operator says it fits.
  const Case cases[] = {
      {"player labels on 5160",
       R"("P" "L" Enter Alt-F10 F9 Enter Enter Enter "1" "N" Enter "N" Enter Enter)", "avery5160",
       3},
      {"adult labels on L7160", R"("A" "L" Enter Alt-F10 F9 Enter Enter Enter "1" Enter)",
       "avery-l7160", 1},
      {"sponsor labels on 5160", R"("S" "L" Alt-F10 F9 "1" "N" Enter Enter)", "avery5160", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportRun report{c.name, c.keys, false, false};
    ctx.pdfLabels = "";
    std::vector<std::string> labels = RollLabels(PrintBytes(report));
    // What the sheet holds: every label once, the sample's repeats left out.
    std::vector<std::string> expected = {labels.at(0)};
    std::size_t next = 1;
    while (next < labels.size() && labels[next] == labels[0]) ++next;
    EXPECT_EQ(next, c.samples);
    expected.insert(expected.end(), labels.begin() + static_cast<long>(next), labels.end());

    ctx.pdfLabels = c.sheet;
    PdfPageSetup setup;
    setup.labels = *LabelSheetNamed(c.sheet);
    const std::vector<BoxedPage> pages = BoxedWords(PrintPdf(report, "labels"));
    const int perSheet = LabelsPerSheet(setup.labels);
    ASSERT_EQ(pages.size(), (expected.size() + perSheet - 1) / perSheet);
    for (std::size_t k = 0; k < expected.size(); ++k) {
      const BoxedPage& page = pages[k / static_cast<std::size_t>(perSheet)];
      const PageBox cell = LabelCell(setup, static_cast<int>(k) % perSheet);
      // In reading order: by line, then across.
      std::vector<Word> ordered = page.words;
      std::sort(ordered.begin(), ordered.end(), [](const Word& a, const Word& b) {
        return std::round(a.yMax) != std::round(b.yMax) ? a.yMax < b.yMax : a.xMin < b.xMin;
      });
      std::string words;
      for (const Word& w : ordered) {
        const bool inside = w.xMin >= cell.left && w.xMax <= cell.left + cell.width &&
                            w.yMin >= cell.top && w.yMax <= cell.top + cell.height;
        const double midX = (w.xMin + w.xMax) / 2, midY = (w.yMin + w.yMax) / 2;
        const bool centred = midX > cell.left && midX < cell.left + cell.width && midY > cell.top &&
                             midY < cell.top + cell.height;
        if (centred) {
          EXPECT_TRUE(inside) << "label " << k << ": " << w.text << " crosses its cell's edge";
          words += (words.empty() ? "" : " ") + w.text;
        }
      }
      EXPECT_EQ(words, expected[k]) << "cell " << k;
    }
  }
}

TEST_F(PdfReportsTest, CodePage437CharactersNeedTheEmbeddedFontAndReadBackAsThemselves) {
  std::string all;
  for (int code = 0x21; code <= 0xFE; ++code) {
    if (code != 0x7F) all.push_back(static_cast<char>(code));
  }
  // Three lines of up to 80: the second in bold.
  const std::string bytes = "\x1B@\x12" + all.substr(0, 80) +
                            "\r\n\x1B"
                            "E" +
                            all.substr(80, 80) +
                            "\x1B"
                            "F\r\n" +
                            all.substr(160) + "\r\n\f";
  const std::string pdf = out / "cp437.pdf";
  PdfPrinterOptions options;
  options.path = pdf;
  PdfPrinter printer(std::move(options));
  ASSERT_EQ(printer.Open(), 0) << printer.problem();
  printer.Write(bytes);
  printer.Close();
  const std::string fonts = Fonts(pdf);
  EXPECT_NE(fonts.find("DejaVuSansMono,Book"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSansMono-Bold"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find("Courier"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find(" yes "), std::string::npos) << "embedded:\n" << fonts;

  const std::vector<std::string> pages = PdfPages(pdf, 7.2);
  ASSERT_EQ(pages.size(), 1u);
  std::string want = Cp437ToUtf8(all.substr(0, 80)) + "\n" + Cp437ToUtf8(all.substr(80, 80)) +
                     "\n" + Cp437ToUtf8(all.substr(160));
  // Two characters are named by glyph names they share with others, and read back as
  // those: the bullet operator as the middle dot, the Greek capital omega as the ohm sign.
  for (const auto& [drawn, read] :
       {std::pair<std::string_view, std::string_view>{"\u2219", "\u00B7"}, {"\u03A9", "\u2126"}}) {
    for (std::size_t at; (at = want.find(drawn)) != std::string::npos;)
      want.replace(at, drawn.size(), read);
  }
  EXPECT_EQ(Normalized(Lines(pages[0], "\n")), Lines(want, "\n"));
}

}  // namespace
}  // namespace vevuz1
