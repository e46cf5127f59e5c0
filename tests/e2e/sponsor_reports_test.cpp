// The sponsor master report, phonebook and labels over a small league of hand-made
// sponsors: a full one whose team name runs to column 133, one with nothing but its city,
// one whose amounts overflow their pictures, and amounts with half cents that only add up
// right when summed before rounding. Each report runs as the main loop runs it, to a
// printer that is a file, and the main menu follows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "data/field_numbers.h"
#include "data/record_codec.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/run_time_error.h"
#include "reports/reports.h"
#include "shell/error_trap.h"
#include "shell/main_loop.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/test_program.h"
#include "support/watching_backend.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;

std::string B(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

std::string Row(const Screen& s, int row) {
  std::string text;
  for (int c = 1; c <= Screen::kCols; ++c) text += static_cast<char>(s.At(row, c).ch);
  return text;
}

bool ShowsViewer(const Screen& s) {
  return Row(s, 4).find(" Screen Report ") != std::string::npos;
}

bool ShowsMainMenu(const Screen& s) {
  return Row(s, 2).find("Player  Adult  Sponsors  Quit") != std::string::npos;
}

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

using testing::WaitView;
using testing::WatchingBackend;

// Record numbers of the fixture sponsors; record 1 stays blank, as in a real file.
constexpr int kAcme = 2;
constexpr int kBlank = 3;
constexpr int kZebra = 4;

class SponsorReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GenerateLeague(league.path(), LeagueOptions{.players = 10, .adults = 4, .sponsors = 2});
    ctx = LoadSuiteContext(league / "SUITE.TOML");
    WriteSponsors();
    files = DataFiles::Open(ctx);
    ctx.printerDevice = league / "lpt1.out";
    ctx.printerLabel = "LPT1";
    ctx.reportDate = "05/01/26";
    ctx.pageLength = 66;
    ctx.currentFile = kSponsors;
    spoolPath = ctx.programDir + "JUNK.$$$";
  }

  void WriteSponsors() {
    const FileDictionary& d = ctx.dictionary.files[kSponsors];
    std::string bytes = EncodeRecord(d, {});
    bytes += EncodeRecord(d, {{sponsor::kName, std::string("ACME HARDWARE & LUMBER COMPANY")},
                              {sponsor::kAddress1, std::string("1200 N MAIN ST")},
                              {sponsor::kAddress2, std::string("SUITE 200")},
                              {sponsor::kCity, std::string("SPRINGFIELD, IL")},
                              {sponsor::kZip, std::string("62704")},
                              {sponsor::kAttention, std::string("BOB SMITH")},
                              {sponsor::kPhone, std::string("217-555-0100")},
                              {sponsor::kContact, std::string("JONES, MARY")},
                              {sponsor::kContactPhone, std::string("555-0199")},
                              {sponsor::kRefNote, std::string("RETURNING SPONSOR")},
                              {sponsor::kLeagueName, std::string("MAJORS")},
                              {sponsor::kTeam, std::string("BLUEJACKET")},
                              {sponsor::kSign, std::string("7")},
                              {sponsor::kInvoicedOn, RecordDate{1996, 3, 15}},
                              {sponsor::kInvoiced, 450.005},
                              {sponsor::kCheckNo, std::string("10234")},
                              {sponsor::kPaidOn, RecordDate{1996, 4, 2}},
                              {sponsor::kSignAmount, 150.125},
                              {sponsor::kTotalPaid, 600.125},
                              {sponsor::kNote1, std::string("BALANCE DUE BY JUNE 1")},
                              {sponsor::kNote3, std::string("THANK-YOU LETTER SENT")},
                              {sponsor::kNote4, std::string("PRESIDENT TO CALL IN AUGUST")},
                              {sponsor::kCategory, std::string("TM")}});
    bytes += EncodeRecord(
        d, {{sponsor::kCity, std::string("CHATHAM, IL")}, {sponsor::kZip, std::string("62629")}});
    bytes += EncodeRecord(d, {{sponsor::kName, std::string("ZEBRA ZONE")},
                              {sponsor::kAddress1, std::string("88 ELM ST")},
                              {sponsor::kCity, std::string("PETERSBURG, IL")},
                              {sponsor::kZip, std::string("62675")},
                              {sponsor::kPhone, std::string("217-555-0177")},
                              {sponsor::kSign, std::string("12")},
                              {sponsor::kInvoicedOn, RecordDate{1996, 5, 1}},
                              {sponsor::kInvoiced, 12345.675},
                              {sponsor::kSignAmount, 1234567.5},
                              {sponsor::kTotalPaid, 0.125},
                              {sponsor::kCategory, std::string("SGN")}});
    league.Write(fs::path(ctx.dataDir + "SPONSORS.DAT").lexically_relative(league.path()).string(),
                 bytes);
  }

  // Runs the report as the main loop runs it, then the main menu pass that follows; the
  // script is meant to run out in that menu.
  void Run(void (*report)(ReportState&), std::string_view script, std::vector<int> records) {
    run.reset();
    fs::remove(ctx.printerDevice);
    reportEnded = false;
    testing::Restart(run, ctx, files, script, ctx.programDir, ctx.printerDevice);

    Program& p = run->p;
    p.currentChannel = kSponsors + 1;
    p.blankLines = blankLines;
    p.selectedCount = static_cast<int>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
      p.selectedRecords[i + 1] = static_cast<std::int16_t>(records[i]);
    try {
      RunTrapped(p, report);
      reportEnded = true;
      MainLoopPass(p);
    } catch (const ScriptEnded&) {
    }
  }

  const std::vector<WaitView>& Waits() const { return run->backend.waits; }
  std::string Printed() const { return ReadFileText(ctx.printerDevice); }

  void ExpectMainMenuFollowed() const {
    EXPECT_TRUE(reportEnded);
    ASSERT_FALSE(Waits().empty());
    EXPECT_TRUE(ShowsMainMenu(Waits().back().screen));
    EXPECT_FALSE(fs::exists(fs::symlink_status(spoolPath))) << "the spool file is left behind";
  }

  TempDir league;
  SuiteContext ctx;
  DataFiles files;
  std::string spoolPath;
  int blankLines = 0;

  std::unique_ptr<testing::TestProgram<WatchingBackend>> run;
  bool reportEnded = false;
};

const std::string kPrinterInit = "\x1B@";
const std::string kCondensed = "\x0F";
const std::string kNormal = "\x12";

const std::string kMasterTitle = "M A S T E R   S P O N S O R S   R E P O R T";
const std::string kPhonebookTitle = "S P O N S O R   P H O N E B O O K";

// The page header of a 132-column report on a 66-line page: the charter's texts at full
// width (name 30, street 26, city and state 20, identification number 10), the title
// ending in column 130, and the empty subtitle placed at column 130 after blanks.
std::string Header(const std::string& title, int page) {
  // The league name ends in column 31; the title starts at 132 - length - 2.
  const int titleBlanks = 132 - static_cast<int>(title.size()) - 2 - 32;
  std::string h = "\r\n\r\n";
  h += " SPRINGFIELD YOUTH BASEBALL" + B(4) + B(titleBlanks) + title + "\r\n";
  h += " P.O. BOX 2114" + B(13) + B(102) + "\r\n";
  h += " SPRINGFIELD, IL" + B(5) + B(2) + "62704\r\n";
  // IDNO at column 18, the date at column 115.
  h += " PHONE: 555-2600 IDNO: 4130512" + B(3) + B(81) + "05/01/26  Pg: " + std::to_string(page) +
       " \r\n";
  h += " " + std::string(130, '=') + "\r\n";
  return h;
}

const std::string kDashes = " " + std::string(130, '-') + "\r\n";

// The eight lines of each fixture sponsor, columns as the report places them.
const std::string kAcmeMaster =
    // Name at 2, " PH: " at 32, CONTACT at 52, PH at 92, TEAM at 110, the team at 124-133.
    " ACME HARDWARE & LUMBER COMPANY PH: 217-555-0100" + B(3) + "CONTACT: JONES, MARY" + B(14) +
    B(6) + "PH: 555-0199" + B(4) + B(2) + "TEAM: MAJORS  BLUEJACKET\r\n" +
    // REF NOTE at 34, SIGN at 90, SIGN AMOUNT at 103, the category at 127.
    " 1200 N MAIN ST" + B(12) + B(6) + "REF NOTE: RETURNING SPONSOR" + B(13) + B(16) + "SIGN: 7" +
    B(2) + B(4) + "SIGN AMOUNT: $  150.13" + B(2) + "TM \r\n" +
    // INVOICED ON at 48, PAID ON CK# at 83, PAID ON at 107.
    " SUITE 200" + B(17) + B(20) + "INVOICED ON: 03/15/96" + B(14) + "PAID ON CK#: 10234" + B(3) +
    B(3) + "PAID ON: 04/02/96\r\n" +
    // The zip at 24, INVOICED FOR at 47, GRAND TOTAL PAID at 98.
    " SPRINGFIELD, IL" + B(5) + B(2) + "62704" + B(18) + "INVOICED FOR: $  450.01" + B(28) +
    "GRAND TOTAL PAID: $   600.13\r\n" + " Attention: BOB SMITH" + B(16) + "\r\n" + B(10) +
    "NOTES: BALANCE DUE BY JUNE 1" + B(9) + " : " + B(30) + "\r\n" + B(10) +
    "NOTES: THANK-YOU LETTER SENT" + B(9) + " : PRESIDENT TO CALL IN AUGUST" + B(3) + "\r\n" +
    kDashes;

// Nothing but the city: blank texts at full width, no dates, amounts of 0.
const std::string kBlankMaster =
    B(31) + " PH: " + B(12) + B(3) + "CONTACT: " + B(25) + B(6) + "PH: " + B(12) + B(2) +
    "TEAM: " + B(18) + "\r\n" + B(27) + B(6) + "REF NOTE: " + B(30) + B(16) + "SIGN: " + B(3) +
    B(4) + "SIGN AMOUNT: $    0.00" + B(2) + B(3) + "\r\n" + B(27) + B(20) +
    "INVOICED ON: MO/DY/YR" + B(14) + "PAID ON CK#: " + B(8) + B(3) + "PAID ON: MO/DY/YR\r\n" +
    " CHATHAM, IL" + B(9) + B(2) + "62629" + B(18) + "INVOICED FOR: $    0.00" + B(28) +
    "GRAND TOTAL PAID: $     0.00\r\n" + " Attention: " + B(25) + "\r\n" + B(10) +
    "NOTES: " + B(30) + " : " + B(30) + "\r\n" + B(10) + "NOTES: " + B(30) + " : " + B(30) +
    "\r\n" + kDashes;

// The sign amount overflows its picture past column 127, so the category goes on at column
// 127 of a line of its own; the overflowing amount invoiced still ends before column 98.
const std::string kZebraMaster =
    " ZEBRA ZONE" + B(20) + " PH: 217-555-0177" + B(3) + "CONTACT: " + B(25) + B(6) +
    "PH: " + B(12) + B(2) + "TEAM: " + B(18) + "\r\n" + " 88 ELM ST" + B(17) + B(6) +
    "REF NOTE: " + B(30) + B(16) + "SIGN: 12 " + B(4) + "SIGN AMOUNT: $%1,234,567.50\r\n" + B(126) +
    "SGN\r\n" + B(27) + B(20) + "INVOICED ON: 05/01/96" + B(14) + "PAID ON CK#: " + B(8) + B(3) +
    "PAID ON: MO/DY/YR\r\n" + " PETERSBURG, IL" + B(6) + B(2) + "62675" + B(18) +
    "INVOICED FOR: $%12,345.68" + B(26) + "GRAND TOTAL PAID: $     0.13\r\n" +
    " Attention: " + B(25) + "\r\n" + B(10) + "NOTES: " + B(30) + " : " + B(30) + "\r\n" + B(10) +
    "NOTES: " + B(30) + " : " + B(30) + "\r\n" + kDashes;

// Rounded to cents one by one, the invoiced amounts would make 12,795.69 and the paid
// ones 600.26.
const std::string kMasterTotals =
    "\r\n" + B(6) +
    "REPORT ON  3  SPONSORS - TOTAL ON SIGNS: $%1,234,717.63    TOTAL INVOICED: $  12,795.68"
    "    TOTAL PAID: $     600.25\r\n" +
    "\r\n" + kDashes;

const std::string kPhonebookHeadings =
    " NAME                           ATTENTION                      PHONE          LEAGUE   "
    "TEAM NAME     FEE TOTAL  SIGN CAT ZIP\r\n " +
    std::string(130, '=') + "\r\n\r\n";

// Name at 2, attention at 33, phone at 64, league at 79, team at 88, paid at 101, then the
// sign, the category and the zip from column 114.
const std::string kAcmePhonebook = " ACME HARDWARE & LUMBER COMPANY BOB SMITH" + B(16) + B(6) +
                                   "217-555-0100" + B(3) + "MAJORS   BLUEJACKET" + B(3) +
                                   "$   600.13" + B(3) + "7   TM  62704\r\n";
const std::string kBlankPhonebook = B(31) + B(26) + B(6) + B(12) + B(3) + B(9) + B(10) + B(3) +
                                    "$     0.00" + B(3) + B(3) + " " + B(3) + " 62629\r\n";
const std::string kZebraPhonebook = " ZEBRA ZONE" + B(20) + B(26) + B(6) + "217-555-0177" + B(3) +
                                    B(9) + B(10) + B(3) + "$     0.13" + B(3) + "12  SGN 62675\r\n";
// The total takes the amounts' own picture, not the master report's.
const std::string kPhonebookTotal = "\r\n" + B(81) + "TOTAL ....." + B(8) + "$   600.25\r\n";

// Six lines from column 1, the texts at full width.
const std::string kAcmeLabel = "\r\nACME HARDWARE & LUMBER COMPANY\r\n1200 N MAIN ST" + B(12) +
                               "\r\nSUITE 200" + B(17) + "\r\nSPRINGFIELD, IL" + B(5) +
                               "  62704\r\n\r\n";
const std::string kBlankLabel =
    "\r\n" + B(30) + "\r\n" + B(26) + "\r\n" + B(26) + "\r\nCHATHAM, IL" + B(9) + "  62629\r\n\r\n";
const std::string kZebraLabel = "\r\nZEBRA ZONE" + B(20) + "\r\n88 ELM ST" + B(17) + "\r\n" +
                                B(26) + "\r\nPETERSBURG, IL" + B(6) + "  62675\r\n\r\n";

TEST_F(SponsorReportsTest, EachReportPrintsItsWholeOutput) {
  struct Case {
    const char* what;
    void (*report)(ReportState&);
    const char* script;
    std::string printed;
  };
  const Case cases[] = {
      {"master", SponsorMasterReport, "\"1\"",
       kPrinterInit + kCondensed + Header(kMasterTitle, 1) + kAcmeMaster + kBlankMaster +
           kZebraMaster + kMasterTotals + "\f"},
      {"phonebook", SponsorPhonebook, "\"1\"",
       kPrinterInit + kCondensed + Header(kPhonebookTitle, 1) + kPhonebookHeadings +
           kAcmePhonebook + kBlankPhonebook + kZebraPhonebook + kPhonebookTotal + "\f"},
      // The labels' check answered with the "Y" it offers.
      {"labels", SponsorLabels, "\"1\" Enter",
       kPrinterInit + kNormal + kAcmeLabel + kBlankLabel + kZebraLabel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(c.report, c.script, {kAcme, kBlank, kZebra});
    EXPECT_EQ(Printed(), c.printed);
    ExpectMainMenuFollowed();
  }
}

TEST_F(SponsorReportsTest, TheScreenGetsTheReportWithoutThePrinterTexts) {
  Run(SponsorPhonebook, "\"2\" Esc", {kAcme});
  const auto viewer = std::find_if(Waits().begin(), Waits().end(),
                                   [](const WaitView& w) { return ShowsViewer(w.screen); });
  ASSERT_NE(viewer, Waits().end());
  ASSERT_TRUE(run->backend.lastSpool.has_value());
  EXPECT_EQ(*run->backend.lastSpool, Header(kPhonebookTitle, 1) + kPhonebookHeadings +
                                         kAcmePhonebook + "\r\n" + B(81) + "TOTAL ....." + B(8) +
                                         "$   600.13\r\n\f");
  EXPECT_FALSE(fs::exists(ctx.printerDevice));
  ExpectMainMenuFollowed();
}

TEST_F(SponsorReportsTest, PagesBreakByEachReportsThreshold) {
  struct Case {
    const char* what;
    void (*report)(ReportState&);
    int pageLength;
    int blankLines;
    int sponsors;
    int pages;
  };
  const Case cases[] = {
      // A master page of 66 lines ends when it holds more than 56: the header's 7 and 8 a
      // sponsor, so after the 7th, even the last; the totals then start page 2.
      {"master, 6 sponsors", SponsorMasterReport, 66, 0, 6, 1},
      {"master, 7 sponsors", SponsorMasterReport, 66, 0, 7, 2},
      {"master, 4 sponsors, 2 blank lines", SponsorMasterReport, 66, 2, 4, 1},
      {"master, 5 sponsors, 2 blank lines", SponsorMasterReport, 66, 2, 5, 2},
      // A sponsor fills a short page; the totals need more than 6 lines left below the header
      // or a page of their own.
      {"master, 10-line pages", SponsorMasterReport, 10, 0, 1, 3},
      {"master, 12-line pages", SponsorMasterReport, 12, 0, 1, 2},
      // A phonebook page of 20 lines ends when it holds more than 14: the header's 5, the
      // headings' 3 and a line a sponsor, so after the 7th, when another follows.
      {"phonebook, 7 sponsors", SponsorPhonebook, 20, 0, 7, 1},
      {"phonebook, 8 sponsors", SponsorPhonebook, 20, 0, 8, 2},
      {"phonebook, 4 sponsors, 1 blank line", SponsorPhonebook, 20, 1, 4, 1},
      {"phonebook, 5 sponsors, 1 blank line", SponsorPhonebook, 20, 1, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ctx.pageLength = c.pageLength;
    blankLines = c.blankLines;
    Run(c.report, "\"1\"", std::vector<int>(static_cast<std::size_t>(c.sponsors), kAcme));
    const std::string out = Printed();
    EXPECT_EQ(Count(out, "\f"), static_cast<std::size_t>(c.pages));
    EXPECT_NE(out.find("Pg: " + std::to_string(c.pages) + " \r\n"), std::string::npos);
    EXPECT_EQ(out.find("Pg: " + std::to_string(c.pages + 1) + " "), std::string::npos);
    EXPECT_EQ(Count(out, "REPORT ON ") + Count(out, "TOTAL ....."), 1u);
    if (c.report == SponsorPhonebook) {
      EXPECT_EQ(Count(out, kPhonebookHeadings), static_cast<std::size_t>(c.pages));
    }
    // Every page after the first starts right after an end of page, with its header.
    const std::string headerStart = (c.pageLength == 66 ? "\r\n\r\n" : "") + std::string(" SPRI");
    EXPECT_EQ(Count(out, "\f" + headerStart), static_cast<std::size_t>(c.pages - 1));
    ExpectMainMenuFollowed();
  }
}

TEST_F(SponsorReportsTest, MasterTotalsGoToANewPageWhenTheLastSponsorFilledItsPage) {
  Run(SponsorMasterReport, "\"1\"", std::vector<int>(7, kBlank));
  const std::string tail = "\f" + Header(kMasterTitle, 2) + "\r\n" + B(6) +
                           "REPORT ON  7  SPONSORS - TOTAL ON SIGNS: $       0.00    TOTAL "
                           "INVOICED: $       0.00    TOTAL PAID: $       0.00\r\n\r\n" +
                           kDashes + "\f";
  const std::string out = Printed();
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST_F(SponsorReportsTest, AStoppedMasterReportPrintsNoTotals) {
  // The poll after the first sponsor finds nothing; the one after the second finds Esc.
  Run(SponsorMasterReport, "Polls 1 Esc \"1\"", {kAcme, kBlank, kZebra});
  EXPECT_EQ(Printed(), kPrinterInit + kCondensed + Header(kMasterTitle, 1) + kAcmeMaster +
                           kBlankMaster + "Printing Terminated ...\f");
  ExpectMainMenuFollowed();
}

TEST_F(SponsorReportsTest, TheLabelCheckComesWithTheFirstLabelOnThePaper) {
  Run(SponsorLabels, "\"1\" Enter", {kAcme, kBlank});
  ASSERT_EQ(Waits().size(), 3u) << "the output options, the check and the main menu";
  const WaitView& check = Waits()[1];
  EXPECT_EQ(check.printer, kPrinterInit + kNormal + kAcmeLabel);
  EXPECT_EQ(Row(check.screen, 9).substr(0, 26), "Printing Record 1     of 2");
  EXPECT_EQ(Row(check.screen, 12).substr(4, 28), "Everything okay? (Y or N): Y");
  const std::vector<std::string> events = [&] {
    std::vector<std::string> names;
    for (const std::string& e : run->backend.Events()) names.push_back(e.substr(e.find(' ') + 1));
    return names;
  }();
  EXPECT_EQ(std::count(events.begin(), events.end(), "beep"), 1);
  ExpectMainMenuFollowed();
}

TEST_F(SponsorReportsTest, EachNToTheLabelCheckPrintsTheFirstLabelAgain) {
  Run(SponsorLabels, "\"1\" \"N\" Enter \"N\" Enter \"N\" Enter Enter", {kAcme, kZebra});
  EXPECT_EQ(Printed(), kPrinterInit + kNormal + kAcmeLabel + kAcmeLabel + kAcmeLabel + kAcmeLabel +
                           kZebraLabel);
  ASSERT_EQ(Waits().size(), 9u);
  // Each check waits with every copy printed so far on the paper.
  EXPECT_EQ(Waits()[7].printer,
            kPrinterInit + kNormal + kAcmeLabel + kAcmeLabel + kAcmeLabel + kAcmeLabel);
  ExpectMainMenuFollowed();
}

TEST_F(SponsorReportsTest, EscOrAnEmptyAnswerToTheLabelCheckEndsTheRunWithTheFirstLabel) {
  for (const char* answer : {"Esc", "Space Enter"}) {
    SCOPED_TRACE(answer);
    Run(SponsorLabels, "\"2\" " + std::string(answer) + " Esc", {kAcme, kZebra});
    const auto viewer = std::find_if(Waits().begin(), Waits().end(),
                                     [](const WaitView& w) { return ShowsViewer(w.screen); });
    ASSERT_NE(viewer, Waits().end());
    ASSERT_TRUE(run->backend.lastSpool.has_value());
    EXPECT_EQ(*run->backend.lastSpool, kAcmeLabel) << "no stop text, no end of page";
    ExpectMainMenuFollowed();
  }
}

TEST_F(SponsorReportsTest, StoppedLabelsEndWithTheStopText) {
  // Armed at the check: the poll after the first label finds nothing, the next finds Esc.
  Run(SponsorLabels, "\"1\" Polls 1 Esc Enter", {kAcme, kBlank, kZebra});
  EXPECT_EQ(Printed(),
            kPrinterInit + kNormal + kAcmeLabel + kBlankLabel + "Printing Terminated ...\f");
  ExpectMainMenuFollowed();
}

}  // namespace
}  // namespace vevuz1
