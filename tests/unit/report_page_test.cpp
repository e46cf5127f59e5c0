// The page frame of the list reports: the placement rule of report lines, the league
// header, the blank lines between records and the progress screen.

#include "output/report_page.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/screen_ops.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/nameless_files.h"
#include "support/null_backend.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

class ReportPageTest : public ::testing::Test, protected testing::TestProgram<> {
 protected:
  void SetUp() override {
    ctx.pageLength = 60;
    ctx.reportDate = "05/01/26";
    ctx.pageEject = "\f";
    ASSERT_EQ(p.reportChannel.CreateSpool(dir.path()), 0);
  }

  // Everything written to the channel so far.
  std::string Output() { return testing::SpooledText(p.reportChannel); }

  void SetCharter(std::vector<std::string> texts) {
    p.files.values(kCharter).fieldText = std::move(texts);
  }

  TempDir dir;
};

TEST_F(ReportPageTest, FieldsGoToTheirColumnOrToThatColumnOfTheNextLine) {
  struct Case {
    const char* what;
    std::function<void(ReportLine&)> write;
    std::string bytes;
  };
  const Case cases[] = {
      {"blanks up to the column", [](ReportLine& l) { l.Column(5).Text("AB"); }, "    AB"},
      {"already at the column", [](ReportLine& l) { l.Text("AB").Column(3).Text("X"); }, "ABX"},
      {"past the column: the next line", [](ReportLine& l) { l.Text("ABCD").Column(3).Text("X"); },
       "ABCD\r\n  X"},
      {"column 1 of a fresh line", [](ReportLine& l) { l.Column(1).Text("A"); }, "A"},
      {"a column below 1 is column 1", [](ReportLine& l) { l.Text("A").Column(0).Text("B"); },
       "A\r\nB"},
      {"a line end starts over", [](ReportLine& l) { l.Text("ABC").EndLine().Column(2).Text("X"); },
       "ABC\r\n X"},
      {"an end of page starts over",
       [](ReportLine& l) { l.Text("ABC").EndPage().Column(2).Text("X"); }, "ABC\f X"},
      {"printer codes take no room",
       [](ReportLine& l) { l.Control("\x1B@\x0F").Column(3).Text("X"); }, "\x1B@\x0F  X"},
      {"a long line is never broken",
       [](ReportLine& l) { l.Text(std::string(140, 'W')).Column(141).Text("E"); },
       std::string(140, 'W') + "E"},
      {"a long run of blanks", [](ReportLine& l) { l.Text("A").Column(200).Text("B"); },
       "A" + std::string(198, ' ') + "B"},
      // A piece's own line ends count: the column goes on from its last one, wherever in
      // the piece it is; other bytes below 32, and bytes above 127, take a place.
      {"a line end in a piece", [](ReportLine& l) { l.Text("AB\r\nCDE").Column(5).Text("X"); },
       "AB\r\nCDE X"},
      {"a line end past the first eight bytes",
       [](ReportLine& l) { l.Text("0123456789\nAB").Column(4).Text("X"); }, "0123456789\nAB X"},
      {"a line end as the last byte",
       [](ReportLine& l) { l.Text("0123456789ABCDEF\r").Column(2).Text("X"); },
       "0123456789ABCDEF\r X"},
      {"the last of several line ends",
       [](ReportLine& l) { l.Text("A\nBCDEFGHIJK\rLM").Column(4).Text("X"); },
       "A\nBCDEFGHIJK\rLM X"},
      {"control bytes and high bytes take a place",
       [](ReportLine& l) { l.Text("\x0F\x10\x8D\xFF\x0E\x1F\x09\x0B\x0C").Column(11).Text("X"); },
       "\x0F\x10\x8D\xFF\x0E\x1F\x09\x0B\x0C X"},
  };
  for (const Case& c : cases) {
    TempDir own;
    // A printer, since only a printer gets control texts.
    std::unique_ptr<PrinterPort> printer = MakePrinter(own / "lpt1");
    ASSERT_EQ(printer->Open(), 0);
    p.reportChannel.AttachPrinter(std::move(printer));
    p.page = ReportPage{};
    ReportLine line(p);
    c.write(line);
    p.reportChannel.Close();
    EXPECT_EQ(testing::ReadFileText(own / "lpt1"), c.bytes) << c.what;
  }
}

// A CR or LF at every place of pieces of every length up to three words: the column goes
// on from the last one; and a piece without one, of bytes just above and below the line
// ends, only moves the column on.
TEST_F(ReportPageTest, ALineEndAnywhereInAPieceSetsTheColumnAfterIt) {
  for (std::size_t length = 1; length <= 24; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const char end : {'\r', '\n'}) {
        std::string piece(length, static_cast<char>(0x8D));
        piece[at] = end;
        p.page = ReportPage{};
        ReportLine(p).Text(piece);
        EXPECT_EQ(p.page.column, static_cast<int>(length - at)) << length << " " << at;
      }
    }
    for (const char fill : {'\x0E', '\x10', '\x09', '\x0B', '\x0C', '\x00'}) {
      p.page = ReportPage{};
      ReportLine(p).Text(std::string(length, fill));
      EXPECT_EQ(p.page.column, static_cast<int>(length + 1)) << length << " " << int{fill};
    }
  }
}

TEST_F(ReportPageTest, ControlTextsNeverReachTheSpoolFile) {
  ReportLine(p)
      .Control("\x1B@")
      .Text("A")
      .Control(
          "\x1B"
          "E")
      .Column(3)
      .Text("B");
  EXPECT_EQ(Output(), "A B");
}

TEST_F(ReportPageTest, IntegersHaveASignPlaceAndATrailingBlank) {
  struct Case {
    long n;
    const char* text;
  };
  const Case cases[] = {{0, " 0 "},
                        {7, " 7 "},
                        {-7, "-7 "},
                        {32767, " 32767 "},
                        {-1200, "-1200 "},
                        {LONG_MAX, " 9223372036854775807 "},
                        {LONG_MIN, "-9223372036854775808 "}};
  ReportLine line(p);
  std::string expected;
  for (const Case& c : cases) {
    line.Integer(c.n).EndLine();
    expected += std::string(c.text) + "\r\n";
  }
  EXPECT_EQ(Output(), expected);
}

TEST_F(ReportPageTest, PageHeaderOfASmallCharter) {
  SetCharter(
      {"OAK LEAGUE", "1 MAIN ST", "AVON, CT", "06001", "555-1234", "PRESIDENT", "FAX", "42"});
  p.page.margin = 2;
  p.page.width = 50;
  p.page.title = "T I T L E";
  p.page.subtitle = "Sorted by: Name";
  PageHeader(p);
  EXPECT_EQ(p.page.pageNumber, 1);
  EXPECT_EQ(p.page.lineCount, 5);
  EXPECT_EQ(Output(),
            // The title ends two columns short of the width, and so does the subtitle.
            " OAK LEAGUE                           T I T L E\r\n"
            " 1 MAIN ST                      Sorted by: Name\r\n"
            " AVON, CT  06001\r\n"
            // IDNO at the margin + 16, the date at the width - 17.
            " PHONE: 555-1234 IDNO: 42       05/01/26  Pg: 1 \r\n"
            " ================================================\r\n");
}

TEST_F(ReportPageTest, ALongPageHasTwoEmptyLinesAboveEveryHeader) {
  ctx.pageLength = 66;
  SetCharter({"L", "S", "C", "Z", "P", "", "", "I"});
  p.page.margin = 1;
  p.page.width = 50;
  p.page.lineCount = 30;
  PageHeader(p);
  EXPECT_EQ(p.page.lineCount, 7);
  PageHeader(p);
  EXPECT_EQ(p.page.lineCount, 7);
  EXPECT_EQ(p.page.pageNumber, 2);
  // An empty title or subtitle still has its column: the blanks up to it are printed.
  const auto page = [](const char* number) {
    return "\r\n\r\nL" + std::string(46, ' ') + "\r\nS" + std::string(46, ' ') +
           "\r\nC  Z\r\nPHONE: P        IDNO: I         05/01/26  Pg: " + number + " \r\n" +
           std::string(49, '=') + "\r\n";
  };
  EXPECT_EQ(Output(), page("1") + page("2"));
}

TEST_F(ReportPageTest, AMissingDateLeavesItsPlaceBlankAndAMissingCharterPrintsNothing) {
  ctx.reportDate = "";
  p.page.margin = 1;
  p.page.width = 40;
  PageHeader(p);
  // The page number stands where it would after a date of eight characters.
  EXPECT_EQ(Output(), std::string(37, ' ') + "\r\n" + std::string(37, ' ') + "\r\n  \r\nPHONE:" +
                          std::string(10, ' ') + "IDNO:" + std::string(11, ' ') + "Pg: 1 \r\n" +
                          std::string(39, '=') + "\r\n");
}

TEST_F(ReportPageTest, BlankLinesAreCounted) {
  for (int blank : {0, 1, 2}) {
    TempDir own;
    ASSERT_EQ(p.reportChannel.CreateSpool(own.path()), 0);
    p.page.blankLines = blank;
    p.page.lineCount = 10;
    BlankLines(p);
    const std::string spooled = testing::SpooledText(p.reportChannel);
    EXPECT_EQ(p.page.lineCount, 10 + blank);
    std::string expected;
    for (int i = 0; i < blank; ++i) expected += "\r\n";
    EXPECT_EQ(spooled, expected) << blank;
  }
}

TEST_F(ReportPageTest, TheProgressNumberStaysClearOfTheCount) {
  ctx.screenFg = 7;
  ctx.screenBg = 1;
  ctx.normalAttr = 0x1F;
  Screen& s = p.screen();
  PutText(s, std::string(80, 'x'), 4, 1, 0x07);
  PutText(s, std::string(80, 'x'), 22, 1, 0x07);
  ShowProgress(p, 300);
  EXPECT_EQ(p.page.progressRow, 7);
  const auto row = [&](int r) {
    std::string text;
    for (int c = 1; c <= 80; ++c) text += static_cast<char>(s.At(r, c).ch);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(row(22), "");
  EXPECT_EQ(row(9), "Printing Record " + std::string(5, ' ') + " of 300");
  EXPECT_EQ(s.At(9, 1).attr, 0x17) << "the screen colours";
  EXPECT_EQ(row(23).substr(19), "Press F2 to pause, ESC to stop printing");
  EXPECT_EQ(s.At(23, 20).attr, ctx.promptAttr);

  ShowProgressCount(p, 7);
  EXPECT_EQ(row(9), "Printing Record 7" + std::string(4, ' ') + " of 300");
  ShowProgressCount(p, 12345);
  EXPECT_EQ(row(9), "Printing Record 12345 of 300");
  EXPECT_EQ(s.At(9, 17).attr, 0x1F);
}

}  // namespace
}  // namespace vevuz1
