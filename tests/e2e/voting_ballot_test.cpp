// The voting ballot: its two questions, the page composed in three columns of 50 rows, the
// empty row between teams in the team-first orders, and pages of equal length.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/field_numbers.h"
#include "data/record_codec.h"
#include "data/suite_context.h"
#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/platform.h"
#include "reports/reports.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/nameless_files.h"
#include "support/temp_dir.h"
#include "support/test_program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;

std::string Blanks(std::size_t n) {
  return std::string(n, ' ');
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Keeps what the spool file held when it was last seen open: it is closed once the
// viewer has its lines, before the viewer waits.
class SpoolWatcher : public HeadlessBackend {
 public:
  SpoolWatcher(std::string_view script, std::string spoolFolder)
      : HeadlessBackend(ParseKeyScript(script)), spoolFolder_(std::move(spoolFolder)) {}

  void Present(const Screen& screen, const PointerView& pointer) override {
    if (std::optional<std::string> seen = testing::SpoolIn(spoolFolder_)) spool = std::move(seen);
    HeadlessBackend::Present(screen, pointer);
  }

  std::optional<std::string> spool;

 private:
  std::string spoolFolder_;
};

struct Player {
  std::string name;
  std::string team;
};

// The 50 rows of one printed page, without the margin column, or why there are none.
::testing::AssertionResult PageRows(std::string_view page, std::vector<std::string>& rows) {
  std::vector<std::string> lines;
  for (std::size_t end; (end = page.find("\r\n")) != std::string_view::npos;) {
    lines.emplace_back(page.substr(0, end));
    page.remove_prefix(end + 2);
  }
  // Two empty lines, five of header, the instruction line, an empty line, 50 rows.
  if (lines.size() != 59 || !page.empty()) {
    return ::testing::AssertionFailure()
           << "a page of " << lines.size() << " lines, then \"" << page << "\"";
  }
  rows.assign(lines.begin() + 9, lines.end());
  for (std::string& row : rows) {
    if (row.size() != 133 || row[0] != ' ') {
      return ::testing::AssertionFailure() << "row \"" << row << "\"";
    }
    row.erase(0, 1);
  }
  return ::testing::AssertionSuccess();
}

class VotingBallotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.dataDir = league.path() + "/";
    ctx.programDir = league.path() + "/";
    ctx.dictionary = BuiltInDictionary();
    ctx.printerDevice = league / "lpt1.out";
    ctx.reportDate = "05/01/26";
    ctx.pageLength = 66;
    ctx.currentFile = kPlayer;
    const FileDictionary& charter = ctx.dictionary.files[kCharter];
    Write(kCharter, {EncodeRecord(charter, {{0, "LAKESIDE LITTLE LEAGUE"},
                                            {1, "PO BOX 12"},
                                            {2, "LAKESIDE, MN"},
                                            {3, "55555"},
                                            {4, "555-0100"},
                                            {7, "LLL-7"}})});
    for (int f : {kLeague, kTeams, kAdults, kSponsors, kFields, kUmpires, kScheduls, kSchedata}) {
      Write(f, {});
    }
  }

  void Write(int file, const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += r;
    league.Write(std::string(DataFileName(file)) + ".DAT", bytes);
  }

  void WritePlayers(const std::vector<Player>& players) {
    std::vector<std::string> records;
    for (const Player& player : players) {
      records.push_back(EncodeRecord(ctx.dictionary.files[kPlayer],
                                     {{kPlayerName, player.name}, {kPlayerTeam, player.team}}));
    }
    Write(kPlayer, records);
  }

  // `count` players of one team, then one of another.
  void WriteTeamChangeAfter(int count) {
    std::vector<Player> players;
    for (int i = 1; i <= count; ++i) players.push_back({PlayerName(i), "CUBS"});
    players.push_back({PlayerName(count + 1), "TIGERS"});
    WritePlayers(players);
  }

  static std::string PlayerName(int i) {
    std::string digits = std::to_string(i);
    return "PLAYER " + std::string(3 - digits.size(), '0') + digits;
  }

  static std::string Entry(const std::string& name, const std::string& team) {
    return "|___| " + Padded(name, 25) + Padded(team, 10);
  }

  // Runs the ballot over every player on file in record order, as the main loop runs it
  // after the order and the selection. true when it was abandoned.
  bool Run(std::string_view script, int order) {
    files = DataFiles::Open(ctx);
    testing::Restart(run, ctx, files, script, ctx.programDir);

    Program& p = run->p;
    run->io.MouseReset();
    p.currentChannel = kPlayer + 1;
    p.chosenOrder = order;
    p.selectedCount = static_cast<int>(files.RecordsOnDisk(kPlayer));
    for (int i = 1; i <= p.selectedCount; ++i) {
      p.selectedRecords[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    }
    try {
      VotingBallot(p);
    } catch (const Abandon&) {
      return true;
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the ballot waited for more than the script gives";
    }
    EXPECT_FALSE(p.reportChannel.IsOpen());
    return false;
  }

  std::string Printed() const { return ReadFileText(ctx.printerDevice); }

  // The pages as printed: the printer's set-up texts off the first, split at the ends of
  // page.
  std::vector<std::string> PrintedPages() const {
    std::string out = Printed();
    const std::string setUp = ctx.printerInit + ctx.printerCondensed;
    EXPECT_EQ(out.substr(0, setUp.size()), setUp);
    out.erase(0, setUp.size());
    std::vector<std::string> pages;
    for (std::size_t end; (end = out.find('\f')) != std::string::npos;) {
      pages.push_back(out.substr(0, end));
      out.erase(0, end + 1);
    }
    EXPECT_EQ(out, "") << "the last page ends with the end-of-page text";
    return pages;
  }

  // The header of 132 columns at margin 2, the instruction line and the empty line.
  static std::string PageTop(int pageNumber) {
    std::string top = "\r\n\r\n";
    // The name ends at column 31; the title "B A L L O T" starts at column 132 - 11 - 2.
    top += " " + Padded("LAKESIDE LITTLE LEAGUE", 30) + Blanks(119 - 32) + "B A L L O T\r\n";
    // The subtitle "MAJOR BOYS" starts at column 132 - 10 - 2.
    top += " " + Padded("PO BOX 12", 26) + Blanks(120 - 28) + "MAJOR BOYS\r\n";
    top += " " + Padded("LAKESIDE, MN", 20) + "  55555\r\n";
    // IDNO at column 18, the date at column 132 - 17.
    top += " PHONE: 555-0100 IDNO: " + Padded("LLL-7", 10) + Blanks(115 - 34) +
           "05/01/26  Pg: " + std::to_string(pageNumber) + " \r\n";
    top += " " + std::string(130, '=') + "\r\n";
    top +=
        "\x1B"
        "E  INSTRUCTIONS: VOTE FOR ONE\x1B"
        "F\r\n\r\n";
    return top;
  }

  static constexpr std::string_view kAnswers = "\"MAJOR BOYS\" Enter \"VOTE FOR ONE\" Enter ";

  TempDir league;
  SuiteContext ctx;
  DataFiles files;
  std::unique_ptr<testing::TestProgram<SpoolWatcher>> run;
};

TEST_F(VotingBallotTest, ThePromptsShowTheirExamplesAndFieldsOfFortyAndSeventy) {
  WritePlayers({{"ADAMS, AMY", "CUBS"}});
  files = DataFiles::Open(ctx);
  testing::TestProgram<testing::HarnessBackend> prompts(ctx, files,
                                                        "\"MAJOR BOYS\" Enter Snap prompts Esc");
  Program& p = prompts.p;
  p.selectedCount = 1;
  p.selectedRecords[1] = 1;
  EXPECT_THROW(VotingBallot(p), Abandon);
  EXPECT_TRUE(testing::ScreenMatches(R"(




Enter Report Subtitle - ie - `MAJOR BOYS - 11 & 12 YEAR OLDS'
Subtitle: MAJOR BOYS


Enter INSTRUCTIONS LINE - ie -:
               VOTE FOR ONE CANDIDATE BY PUTTING `X' BEFORE NAME
Line:














)",
                                     prompts.backend.Txt("prompts")));
  const std::string attrs = prompts.backend.Attr("prompts");
  const auto attrAt = [&](int row, int col) {
    return std::stoi(attrs.substr(static_cast<std::size_t>((row - 1) * 161 + (col - 1) * 2), 2),
                     nullptr, 16);
  };
  const int field = ctx.promptAttr;
  EXPECT_EQ(attrAt(6, 11), field);
  EXPECT_EQ(attrAt(6, 50), field);
  EXPECT_NE(attrAt(6, 51), field);
  // The cursor stands on the first cell of the field.
  EXPECT_EQ(attrAt(11, 7), ctx.menuSelectAttr);
  EXPECT_EQ(attrAt(11, 8), field);
  EXPECT_EQ(attrAt(11, 76), field);
  EXPECT_NE(attrAt(11, 77), field);
}

TEST_F(VotingBallotTest, EscOrNothingTypedAtEitherPromptAsksNoDestination) {
  WritePlayers({{"ADAMS, AMY", "CUBS"}});
  // Were the destination asked for, the script would run out there instead.
  for (const char* script :
       {"Esc", "Enter", "\"MAJOR BOYS\" Enter Esc", "\"MAJOR BOYS\" Enter Enter", "\"  \" Enter"}) {
    EXPECT_TRUE(Run(script, 1)) << script;
    EXPECT_FALSE(fs::exists(ctx.printerDevice)) << script;
  }
}

TEST_F(VotingBallotTest, AWholePageGoesToThePrinterAndTheScreenAlike) {
  // A name of exactly 25 characters, an empty name, and a new team leaving row 4 empty.
  WritePlayers({{"ADAMS, AMY", "CUBS"},
                {"WASHINGTON-LEE, CHRISTINA", "CUBS"},
                {"", "CUBS"},
                {"CRUZ, CARLA", "TIGERS"},
                {"DIAZ, DANI", "TIGERS"}});
  std::string page = PageTop(1);
  for (const std::string& entry :
       {Entry("ADAMS, AMY", "CUBS"), Entry("WASHINGTON-LEE, CHRISTINA", "CUBS"), Entry("", "CUBS"),
        std::string(), Entry("CRUZ, CARLA", "TIGERS"), Entry("DIAZ, DANI", "TIGERS")}) {
    page += " " + Padded(entry, 132) + "\r\n";
  }
  for (int row = 7; row <= 50; ++row) page += " " + Blanks(132) + "\r\n";
  page += "\f";

  EXPECT_FALSE(Run(std::string(kAnswers) + "\"1\"", 3));
  EXPECT_EQ(Printed(), ctx.printerInit + ctx.printerCondensed + page);

  // The screen's spool file has no printer set-up, but the bold texts of the instruction.
  EXPECT_FALSE(Run(std::string(kAnswers) + "\"2\" Esc", 3));
  ASSERT_TRUE(run->backend.spool.has_value());
  EXPECT_EQ(*run->backend.spool, page);
}

TEST_F(VotingBallotTest, OneHundredFiftyPlayersFillOnePageAndTheNextStartsAnother) {
  struct Case {
    int players;
    std::size_t pages;
  };
  for (const Case c : {Case{150, 1}, Case{151, 2}}) {
    std::vector<Player> players;
    for (int i = 1; i <= c.players; ++i) players.push_back({PlayerName(i), "CUBS"});
    WritePlayers(players);
    fs::remove(ctx.printerDevice);
    EXPECT_FALSE(Run(std::string(kAnswers) + "\"1\"", 1));
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(pages.size(), c.pages) << c.players;
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const int pageNumber = static_cast<int>(i) + 1;
      EXPECT_EQ(pages[i].substr(0, PageTop(pageNumber).size()), PageTop(pageNumber)) << c.players;
      ASSERT_TRUE(PageRows(pages[i], rows)) << c.players << " page " << pageNumber;
    }
    // Rows of page 1: player 1 on row 1 of column 1, 50 at the foot of it, 51 on top of
    // column 2 (position 46), 150 at the foot of column 3 (position 91).
    ASSERT_TRUE(PageRows(pages[0], rows));
    EXPECT_EQ(rows[0].substr(0, 41), Entry(PlayerName(1), "CUBS"));
    EXPECT_EQ(rows[49].substr(0, 41), Entry(PlayerName(50), "CUBS"));
    EXPECT_EQ(rows[0].substr(45, 41), Entry(PlayerName(51), "CUBS"));
    EXPECT_EQ(rows[49].substr(90), Entry(PlayerName(150), "CUBS") + Blanks(1));
    if (c.pages == 2) {
      ASSERT_TRUE(PageRows(pages[1], rows));
      EXPECT_EQ(rows[0], Padded(Entry(PlayerName(151), "CUBS"), 132));
      for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_EQ(rows[r], Blanks(132)) << r + 1;
    }
  }
}

TEST_F(VotingBallotTest, ANewTeamInATeamFirstOrderLeavesOneRowEmpty) {
  struct Case {
    const char* what;
    int firstTeam;  // players of the first team before the one of the second
    int order;
    std::size_t page;  // where the second team's player lands, from 1
    int row;
    int column;
  };
  const Case cases[] = {
      {"after row 49 the empty row is row 50", 49, 3, 1, 1, 46},
      {"after row 50 the next column starts empty", 50, 4, 1, 2, 46},
      {"no empty row in an order by name", 50, 1, 1, 1, 46},
      {"the empty row fills the page", 149, 3, 2, 1, 1},
      {"after a full page the new one starts empty", 150, 3, 2, 2, 1},
  };
  for (const Case& c : cases) {
    WriteTeamChangeAfter(c.firstTeam);
    fs::remove(ctx.printerDevice);
    EXPECT_FALSE(Run(std::string(kAnswers) + "\"1\"", c.order)) << c.what;
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(pages.size(), c.page) << c.what;
    std::vector<std::string> rows;
    ASSERT_TRUE(PageRows(pages[c.page - 1], rows)) << c.what;
    const auto at = static_cast<std::size_t>(c.column - 1);
    EXPECT_EQ(rows[static_cast<std::size_t>(c.row - 1)].substr(at, 41),
              Entry(PlayerName(c.firstTeam + 1), "TIGERS"))
        << c.what;
    if (c.row == 2) {
      EXPECT_EQ(rows[0].substr(at), Blanks(132 - at)) << c.what;
    }
  }
}

}  // namespace
}  // namespace vevuz1
