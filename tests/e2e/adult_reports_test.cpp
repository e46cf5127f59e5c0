// The adult master reports and phonebooks printed to a file printer from a league of a few
// hand-made adults, each output compared whole with what the paper should show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "data/field_numbers.h"
#include "data/record_codec.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "reports/reports.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/test_program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

using testing::ReadFileText;

// Text as drawn in the expectations below: every line ends in "|", which stands for the CR LF
// the report writes; the line break after a raw string's opening is left out.
std::string Drawn(std::string_view drawn) {
  // A raw string that opens with a line break has it only for the layout of the source, so that
  // first one goes. The one-line strings of kPhonebook start with blanks and pass unchanged.
  if (drawn.starts_with('\n')) drawn.remove_prefix(1);
  std::string text;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // A bar ends a line only with a line break right behind it: a bar, a break and B become CR, LF
    // and B. Any other bar, or a break with no bar before it, is copied as it stands, so a
    // forgotten bar shows up in the comparison as a bare LF.
    if (drawn[i] == '|' && i + 1 < drawn.size() && drawn[i + 1] == '\n') {
      text += "\r\n";
      // Steps over the line break, which the CR LF has already replaced.
      ++i;
    } else {
      text += drawn[i];
    }
  }
  return text;
}

// The adults on file, record 1 to 4: one with every field filled; a name and a street that
// fill their fields, no phones; nothing at all; a years value too big for its picture.
std::vector<std::vector<FieldValue>> Adults() {
  using S = std::string;
  // The order gives the record numbers, and kMaster, kCompressed, kPhonebook and
  // kCompressedPhonebook hold their entries in the same order, so a change here needs the matching
  // change there. The modulo 4 in Print and in the ReportKind lambdas rests on there being four
  // adults.
  return {
      {{kAdultName, S("SMITH, JOHN")},
       {kAdultStreet, S("123 MAIN ST")},
       {kAdultCity, S("SPRINGFIELD, IL")},
       {kAdultZip, S("62704")},
       {kAdultStatus, S("A")},
       {kAdultPhone, S("555-1234")},
       {kAdultPhone2, S("555-9876")},
       {kAdultJob, S("TEACHER")},
       {kAdultLeague, S("MAJORS")},
       {kAdultTeam, S("CUBS")},
       {kAdultPosition, S("MANAGER")},
       {kAdultCertify, S("CPR")},
       {kAdultYears, 12LL},
       {kAdultNote1, S("HAS KEYS TO THE SHED")},
       {kAdultNote2, S("CALL AFTER 3 PM")},
       {kAdultNote3, S("FIRST AID KIT ISSUED")},
       {kAdultClearance, S("03/15/97")},
       {kAdultBadgeNo, S("B-0001")}},
      {{kAdultName, S("VANDERHOOVEN-SMYTHE, ANNA")},
       {kAdultStreet, S("4455 NORTHWESTERN BLVD #12")},
       {kAdultCity, S("CHATHAM, IL")},
       {kAdultZip, S("62629")},
       {kAdultStatus, S("I")},
       {kAdultJob, S("NURSE")},
       {kAdultPosition, S("TREASURER")},
       {kAdultCertify, S("CPR/FA")},
       {kAdultYears, 5LL},
       {kAdultBadgeNo, S("B-0002")}},
      {},
      {{kAdultName, S("O'BRIEN, PAT")},
       {kAdultStreet, S("9 ELM CT")},
       {kAdultCity, S("ROCHESTER, IL")},
       {kAdultZip, S("62563")},
       {kAdultStatus, S("A")},
       {kAdultPhone, S("555-0042")},
       {kAdultPhone2, S("555-7000")},
       {kAdultJob, S("FIELD CREW CHIEF")},
       {kAdultLeague, S("MINORS")},
       {kAdultTeam, S("RED SOX")},
       {kAdultPosition, S("COACH")},
       {kAdultCertify, S("LEVEL1")},
       {kAdultYears, 1000LL},
       {kAdultNote1, S("NEEDS NEW UNIFORM SHIRT (XL)")},
       {kAdultBadgeNo, S("B-0004")}},
  };
}

// Page headers; the page number goes in place of {page}. On a 66-line page two empty lines
// come first.
constexpr std::string_view kMasterHeader = R"(
 SPRINGFIELD YOUTH BASEBALL           M A S T E R   A D U L T S   R E P O R T|
 P.O. BOX 2114                                                Sorted by: NAME|
 SPRINGFIELD, IL       62704|
 PHONE: 555-2600 IDNO: 4130512                                05/01/26  Pg: {page} |
 ==============================================================================|
)";

// The same five lines as kMasterHeader, drawn for the wider condensed line.
constexpr std::string_view kCompressedHeader = R"(
 SPRINGFIELD YOUTH BASEBALL                                                               M A S T E R   A D U L T S   R E P O R T|
 P.O. BOX 2114                                                                                                    Sorted by: NAME|
 SPRINGFIELD, IL       62704|
 PHONE: 555-2600 IDNO: 4130512                                                                                    05/01/26  Pg: {page} |
 ==================================================================================================================================|
)";

// Eight lines: five like the master's, then the column headings, a second rule and an empty line.
// The page break test counts on that number.
constexpr std::string_view kPhonebookHeader = R"(
    SPRINGFIELD YOUTH BASEBALL                A D U L T S   P H O N E B O O K|
    P.O. BOX 2114                                             Sorted by: NAME|
    SPRINGFIELD, IL       62704|
    PHONE: 555-2600 IDNO: 4130512                             05/01/26  Pg: {page} |
    ===========================================================================|
    NAME                      ADDRESS                   PHONE     S POSITION|
    ===========================================================================|
|
)";

constexpr std::string_view kCompressedPhonebookHeader = R"(
    SPRINGFIELD YOUTH BASEBALL                                                                    A D U L T S   P H O N E B O O K|
    P.O. BOX 2114                                                                                                 Sorted by: NAME|
    SPRINGFIELD, IL       62704|
    PHONE: 555-2600 IDNO: 4130512                                                                                 05/01/26  Pg: {page} |
    ===============================================================================================================================|
    NAME                      : PHONE    : POSITION   : LEAGUE   : TEAM NAME  : CERTIFY:YEARS: S : NOTE|
    ===============================================================================================================================|
|
)";

// Expands a drawn header for one page. `longPage` has to agree with ctx.pageLength: true for the
// 66 lines of SetUp, false in the tests that set 20.
std::string Header(std::string_view drawn, int page, bool longPage) {
  std::string text = Drawn(drawn);
  // 6 is the length of the mark. Each header must hold it, since without it find returns npos and
  // replace throws. The blank behind the mark stays, so the line still ends in a blank after the
  // number.
  text.replace(text.find("{page}"), 6, std::to_string(page));
  return (longPage ? "\r\n\r\n" : "") + text;
}

// Starting at column 6, 74 dashes end at column 79.
const std::string kDashes(74, '-');

// The master report's lines of each adult after the one with its position and the rule.
const std::string kMaster[] = {
    Drawn(R"(
 SMITH, JOHN                 555-1234  Position: MANAGER    Status: A|
 123 MAIN ST                 555-9876  Certify : CPR        Leag: MAJORS  |
 SPRINGFIELD, IL     62704   Job: TEACHER                   Team: CUBS      |
 Note: HAS KEYS TO THE SHED          |
 Note: CALL AFTER 3 PM               |
)"),
    Drawn(R"(
 VANDERHOOVEN-SMYTHE, ANNA             Position: TREASURER  Status: I|
 4455 NORTHWESTERN BLVD #12            Certify : CPR/FA     Leag:         |
 CHATHAM, IL         62629   Job: NURSE                     Team:           |
 Note:                               |
 Note:                               |
)"),
    Drawn(R"(
                                       Position:            Status:  |
                                       Certify :            Leag:         |
                             Job:                           Team:           |
 Note:                               |
 Note:                               |
)"),
    Drawn(R"(
 O'BRIEN, PAT                555-0042  Position: COACH      Status: A|
 9 ELM CT                    555-7000  Certify : LEVEL1     Leag: MINORS  |
 ROCHESTER, IL       62563   Job: FIELD CREW CHIEF          Team: RED SOX   |
 Note: NEEDS NEW UNIFORM SHIRT (XL)  |
 Note:                               |
)"),
};

// Four lines an adult, the rule included, and no position number. An adult with no years on file
// prints 0. The 1000 that overflows its picture comes out as %1000 and stays on its line here,
// unlike in the compressed phonebook.
const std::string kCompressed[] = {
    Drawn(R"(
 SMITH, JOHN                555-1234  555-9876     MANAGER        TEACHER             HAS KEYS TO THE SHED               03/15/97|
           123 MAIN ST                             MAJORS         CPR      12         CALL AFTER 3 PM                    B-0001  |
           SPRINGFIELD, IL       62704             CUBS                               FIRST AID KIT ISSUED               A|
 ----------------------------------------------------------------------------------------------------------------------------------|
)"),
    Drawn(R"(
 VANDERHOOVEN-SMYTHE, ANNA                         TREASURER      NURSE                                                          |
           4455 NORTHWESTERN BLVD #12                             CPR/FA    5                                            B-0002  |
           CHATHAM, IL           62629                                                                                   I|
 ----------------------------------------------------------------------------------------------------------------------------------|
)"),
    Drawn(R"(
                                                                                                                                 |
                                                                            0                                                    |
                                                                                                                          |
 ----------------------------------------------------------------------------------------------------------------------------------|
)"),
    Drawn(R"(
 O'BRIEN, PAT               555-0042  555-7000     COACH          FIELD CREW CHIEF    NEEDS NEW UNIFORM SHIRT (XL)               |
           9 ELM CT                                MINORS         LEVEL1  %1000                                          B-0004  |
           ROCHESTER, IL         62563             RED SOX                                                               A|
 ----------------------------------------------------------------------------------------------------------------------------------|
)"),
};

// One line an adult. Dots fill the name to 25 characters and the street to 26, so the second
// adult, whose fields are full, shows none. No blank parts the street from the phone.
const std::string kPhonebook[] = {
    Drawn("    SMITH, JOHN.............. 123 MAIN ST...............555-1234  A MANAGER   |\n"),
    Drawn("    VANDERHOOVEN-SMYTHE, ANNA 4455 NORTHWESTERN BLVD #12          I TREASURER |\n"),
    Drawn("    ......................... ..........................                      |\n"),
    Drawn("    O'BRIEN, PAT............. 9 ELM CT..................555-0042  A COACH     |\n"),
};

// The years that overflow their picture push the rest of the line to the next one.
const std::string kCompressedPhonebook[] = {
    Drawn(R"(
    SMITH, JOHN.............. : 555-1234 : MANAGER    : MAJORS   : CUBS       : CPR    :  12 : A : HAS KEYS TO THE SHED          |
)"),
    Drawn(R"(
    VANDERHOOVEN-SMYTHE, ANNA :          : TREASURER  :          :            : CPR/FA :   5 : I :                               |
)"),
    Drawn(R"(
    ......................... :          :            :          :            :        :   0 :   :                               |
)"),
    Drawn(R"(
    O'BRIEN, PAT............. : 555-0042 : COACH      : MINORS   : RED SOX    : LEVEL1 : %1000|
                                                                                             : A : NEEDS NEW UNIFORM SHIRT (XL)  |
)"),
};

// The master report's first line of an adult up to position 999: the position, then the rule
// at column 6.
std::string Numbered(int position) {
  const std::string number = std::to_string(position);
  // Five columns come before the rule: 7 gives a blank, the 7 and three blanks. The padding is an
  // unsigned subtraction, so a number of more than four digits would wrap to a huge count.
  // Position 1000 is laid out differently by the report and is spelled out in its own test.
  return " " + number + std::string(4 - number.size(), ' ') + kDashes + "\r\n";
}

// Builds a temporary league, puts the hand-made adults in it, and runs a report in a headless
// program, returning the bytes that reached the printer file. A test may change ctx between SetUp
// and Print, but after a change to the adult dictionary it must call OpenLeague again, because the
// data file is encoded with that dictionary.
class AdultReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The generated league supplies the settings and the other files; its adults, as many as
    // Adults() returns, are overwritten by OpenLeague.
    GenerateLeague(league.path(), LeagueOptions{.players = 5, .adults = 4, .sponsors = 2});
    ctx = LoadSuiteContext(league / "SUITE.TOML");
    // A plain file stands in for the printer, so that Print can read back what was sent.
    ctx.printerDevice = league / "lpt1.out";
    // Fixed, because the drawn headers carry this date.
    ctx.reportDate = "05/01/26";
    ctx.pageLength = 66;
    ctx.currentFile = kAdults;
    // Comes last: it needs the dictionary and the data directory that loading the context filled
    // in.
    OpenLeague();
  }

  // The adults written with the dictionary of the context, fields it lacks left out.
  void OpenLeague() {
    // A reference into ctx, so a dictionary that a test has shortened is the one used here.
    const FileDictionary& adults = ctx.dictionary.files[kAdults];
    std::string bytes;
    // Each list is taken by value because the next step removes entries from it.
    for (std::vector<FieldValue> fields : Adults()) {
      // With lastField 11, for example, the certification stays while the years and the notes go.
      std::erase_if(fields, [&](const FieldValue& v) { return v.field > adults.lastField; });
      bytes += EncodeRecord(adults, fields);
    }
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before DataFiles opens it. Truncating drops the records of an earlier call, and binary mode
    // keeps the encoded bytes from being translated.
    std::ofstream(ctx.dataDir + "ADULTS.DAT", std::ios::binary | std::ios::trunc) << bytes;
    files = DataFiles::Open(ctx);
  }

  // Runs the report to the printer on `count` positions, which go over the four adults
  // again and again, and returns what the printer got.
  std::string Print(void (*report)(ReportState&), int count, int blankLines = 0) {
    // The script holds one key, the 1 that answers the output options. A report that asks for more
    // input runs off the end of the script and lands in the ScriptEnded handler below.
    testing::TestProgram<HeadlessBackend> run(ctx, files, ParseKeyScript("\"1\""));
    Program& p = run.p;
    p.currentChannel = kAdults + 1;
    // Must match the caption drawn in the expected headers.
    p.sortCaption = "Sorted by: NAME";
    p.blankLines = blankLines;
    p.selectedCount = count;
    // Positions count from 1, so element 0 is not set.
    for (int i = 1; i <= count; ++i) {
      // Position 4 gives record 4 and position 5 record 1 again; 999 gives 3 and 1000 gives 4. The
      // lambdas of ReportKind pick their expected lines by the same wrap.
      p.selectedRecords[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i - 1) % 4 + 1);
    }
    try {
      report(p);
    } catch (const Abandon&) {
      // A non-fatal failure, as the fatal kind cannot be used in a function that returns a value.
      // Print goes on, so the output so far is still compared and the file is still removed.
      ADD_FAILURE() << "the report was abandoned";
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the report waited for more than the output options";
    }
    std::string printed = ReadFileText(ctx.printerDevice);
    // Tests call Print several times on one fixture; removing the file keeps this run's output out
    // of the next comparison.
    std::filesystem::remove(ctx.printerDevice);
    return printed;
  }

  // Declared first and so destroyed last, after the data files opened inside it.
  TempDir league;
  SuiteContext ctx;
  DataFiles files;
};

// Pairs a report with what it should print, so one loop can build the expected text of any of the
// four: the printer setup chosen by `condensed`, then `header` for each page and `adult` for each
// position.
struct ReportKind {
  // Shown when a comparison fails, to tell which report it was.
  const char* name;
  void (*report)(ReportState&);
  bool condensed;
  std::string_view header;
  // The lines of the adult at a position; the master report's begin with that position.
  std::string (*adult)(int position);
};

// The only kind whose lines depend on the position itself and not just on the adult. Numbered
// limits it to positions up to 999.
const ReportKind kMasterReport{"master", AdultMasterReport, false, kMasterHeader,
                               [](int i) { return Numbered(i) + kMaster[(i - 1) % 4]; }};
// No position is printed, so positions 1 and 5 give the same lines.
const ReportKind kMasterCompressed{"compressed master", AdultMasterCompressed, true,
                                   kCompressedHeader,
                                   [](int i) { return kCompressed[(i - 1) % 4]; }};
const ReportKind kPhonebookBig{"phonebook", AdultPhonebookBig, false, kPhonebookHeader,
                               [](int i) { return kPhonebook[(i - 1) % 4]; }};
const ReportKind kPhonebookCompressed{"compressed phonebook", AdultPhonebookCompressed, true,
                                      kCompressedPhonebookHeader,
                                      [](int i) { return kCompressedPhonebook[(i - 1) % 4]; }};

// Four adults fit on one 66-line page in each layout; even the longest, the master, needs 2 + 5 +
// 4 x 6 = 31 lines. The expected output is therefore the printer setup, one header, the adults in
// order and a closing form feed.
TEST_F(AdultReportsTest, EachReportPrintsEveryAdultInItsLayout) {
  for (const ReportKind* kind :
       {&kMasterReport, &kMasterCompressed, &kPhonebookBig, &kPhonebookCompressed}) {
    std::string expected = ctx.printerInit;
    // The pitch follows the initial string; the order counts, as the output is compared byte for
    // byte.
    expected += kind->condensed ? ctx.printerCondensed : ctx.printerNormal;
    expected += Header(kind->header, 1, true);
    for (int i = 1; i <= 4; ++i) expected += kind->adult(i);
    expected += "\f";
    // A mismatch does not stop the loop, so the remaining reports are still checked.
    EXPECT_EQ(Print(kind->report, 4), expected) << kind->name;
  }
}

TEST_F(AdultReportsTest, PagesBreakByEachReportsThreshold) {
  // A page of 20 lines: the header takes 5 (the phonebooks' 8 with the headings), and a
  // page ends once it holds more than 20 less the threshold.
  struct Case {
    // Says what the case shows, and is printed when it fails.
    const char* what;
    const ReportKind& kind;
    int adults;
    // Handed to the program as its own setting; the report is expected to write this many empty
    // lines after each adult.
    int blankLines;
    std::vector<int> pageEnds;  // the positions after which a page ends
  };
  // Lines on a page when it ends: a master adult takes 6, so 5 + 2 x 6 = 17; a compressed one 4,
  // so 5 + 3 x 4 = 17, or 5 + 2 x 5 = 15 with a blank line after each; a phonebook adult 1, so 8 +
  // 7 = 15. The fourth adult's overflow takes two lines on paper. Counted as two, it would bring
  // the compressed phonebook to 15 after the sixth adult, and the page would end one adult early.
  const Case cases[] = {
      {"two masters fill a page, and the last still gets the next page's header",
       kMasterReport,
       2,
       0,
       {2}},
      {"three compressed masters a page", kMasterCompressed, 4, 0, {3}},
      {"with a blank line after each, two compressed masters a page", kMasterCompressed, 3, 1, {2}},
      {"a phonebook page the last adult fills ends with the report", kPhonebookBig, 7, 0, {}},
      {"one adult more starts a page", kPhonebookBig, 8, 0, {7}},
      {"the compressed phonebook counts an overflowing line as one",
       kPhonebookCompressed,
       8,
       0,
       {7}},
  };
  // The expected text is built by walking the positions and breaking where pageEnds says, so the
  // break rule itself is not worked out again here.
  for (const Case& c : cases) {
    ctx.pageLength = 20;
    int page = 1;
    std::string expected = ctx.printerInit;
    expected += c.kind.condensed ? ctx.printerCondensed : ctx.printerNormal;
    // A 20-line page has no empty lines above its header.
    expected += Header(c.kind.header, page, false);
    for (int i = 1; i <= c.adults; ++i) {
      expected += c.kind.adult(i);
      // The blank lines belong to the adult before them, so they come ahead of a page break.
      for (int b = 0; b < c.blankLines; ++b) expected += "\r\n";
      // A break after the last adult, as with two masters, adds a header for page 2 with no adult
      // under it. The seven-adult phonebook lists no break and gets just the closing form feed.
      if (std::ranges::find(c.pageEnds, i) != c.pageEnds.end())
        expected += "\f" + Header(c.kind.header, ++page, false);
    }
    // Ends the last page, whether it holds adults or only a header.
    expected += "\f";
    EXPECT_EQ(Print(c.kind.report, c.adults, c.blankLines), expected) << c.what;
  }
}

// Checks the one place where the number no longer fits before the rule, by running far enough to
// reach it and comparing only the output from page 500 on.
TEST_F(AdultReportsTest, FourDigitPositionsPushTheMasterRuleToTheNextLine) {
  // Two adults a page on 20 lines: positions 999 and 1000 share page 500.
  ctx.pageLength = 20;
  const std::string printed = Print(AdultMasterReport, 1000);
  std::size_t from = 0;
  // Each of the first 499 pages ends in one form feed, so after 499 searches `from` is the first
  // character of page 500. A search that finds nothing gives npos, and adding 1 makes that 0,
  // which the assertion rejects if it happens on the last search.
  for (int page = 1; page < 500; ++page) from = printed.find('\f', from) + 1;
  ASSERT_NE(from, 0u);
  // A blank, 999 and a blank fill five columns, so the rule follows at column 6. With 1000 the
  // same pieces take six, and the rule moves to column 6 of the next line. By the wrap in Print,
  // 999 is the empty record, kMaster[2], and 1000 is kMaster[3]. As position 1000 fills its page,
  // the header of page 501 still comes out before the end.
  EXPECT_EQ(printed.substr(from), Header(kMasterHeader, 500, false) + " 999 " + kDashes + "\r\n" +
                                      kMaster[2] + " 1000 \r\n     " + kDashes + "\r\n" +
                                      kMaster[3] + "\f" + Header(kMasterHeader, 501, false) + "\f");
}

// Shows that fields missing from the dictionary print as blanks. The first adult is used because
// Adults() gives him years and notes, so the gaps can come only from the shortened dictionary.
TEST_F(AdultReportsTest, ADictionaryWithoutTheLaterAdultFieldsLeavesThemEmpty) {
  // ADULTS ends at the certification: no years, no notes.
  FileDictionary& adults = ctx.dictionary.files[kAdults];
  adults.lastField = 11;
  // Fields are indexed by number from 0, so a last field of 11 needs 12 elements.
  adults.fields.resize(12);
  // Has to come after the fields are cut and before OpenLeague encodes the records with them.
  adults.Layout();
  // SetUp wrote the file with the full dictionary; it must be written and opened again to match
  // the shorter one.
  OpenLeague();
  const std::string printed = Print(AdultPhonebookCompressed, 1);
  // The years column is blank here, not 0 as for the empty adult under the full dictionary, and
  // the line stops after the last colon and blank because no note is padded out.
  EXPECT_EQ(printed, ctx.printerInit + ctx.printerCondensed +
                         Header(kCompressedPhonebookHeader, 1, true) +
                         Drawn("    SMITH, JOHN.............. : 555-1234 : MANAGER    : MAJORS   "
                               ": CUBS       : CPR    :     : A : |\n") +
                         "\f");
}

}  // namespace
}  // namespace vevuz1
