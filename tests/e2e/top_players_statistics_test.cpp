// The top players statistics report on a hand-made team of ten players, run from the
// blank-lines question to the printed page as the main loop runs it, with the selection
// set directly; and once from the sort-order menu on a generated league.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/field_numbers.h"
#include "data/record_codec.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "reports/reports.h"
#include "reports/statistics_report.h"
#include "shell/dispatch.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/test_program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;

struct Player {
  std::string name;
  std::string league;
  std::string team;
  long long atBats = 0;
  double average = 0;
  long long singles = 0, doubles = 0, triples = 0, homeRuns = 0, rbi = 0, stolen = 0, errors = 0;
  double innings = 0;
  long long walks = 0, strikeouts = 0;
  double era = 0;
  long long wins = 0, losses = 0;
};

// Record 1 is a player nobody selects; positions 1 to 10 of the selection are records 2
// to 11. Built for the ranking rules: ties in every category, an average kept without
// at-bats (BAKER), an average of 1.000 and a four-digit count (CRUZ), players with
// nothing (the empty name), a pitcher with an ERA of 0 and no walks (DIAZ), and pitching
// figures kept for a player without innings (JONES).
const std::vector<Player> kPlayers = {
    {"ZED, ZOE", "T-MAJORS", "CUBS", 40, .450, 9, 9, 9, 9, 9, 9, 9, 20, 1, 30, 0.5, 5, 0},
    {"ADAMS, AMY", "T-MAJORS", "CUBS", 20, .250, 3, 1, 0, 2, 4, 1, 2, 10, 4, 12, 3.5, 2, 1},
    {"BAKER, BEN", "T-MINORS", "REDS", 0, .300},
    {"CRUZ, CARLA", "T-MAJORS", "CUBS", 3, 1.0, 1, 1, 1, 0, 2, 1000},
    {"DIAZ, DAN", "T-MAJORS", "ASTROS", 10, .200, 2, 0, 0, 1, 1, 0, 1, 6, 0, 5, 0, 1, 0},
    {"", "T-MINORS", ""},
    {"FOX, FRED", "T-MINORS", "REDS", 12, .250, 1, 1, 1, 2, 3, 1, 0, 3, 4, 2, 3.5, 0, 2},
    {"GRAY, GUS", "T-MINORS", "REDS", 8, .125, 1, 0, 0, 0, 0, 3, 4},
    {"HILL, HANK", "T-MAJORS", "ASTROS", 15, .333, 2, 2, 0, 3, 6, 0, 1, 12.5, 7, 20, 2.25, 3, 0},
    {"IVES-WORTHINGTON, ISABELL", "T-MAJORS", "CUBS", 4, .250, 1},
    {"JONES, JAY", "T-MINORS", "ASTROS", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 1.5, 1, 0},
};
constexpr int kSelected = 10;

std::string EncodePlayer(const FileDictionary& d, const Player& x) {
  return EncodeRecord(d, {{kPlayerName, x.name},
                          {kPlayerLeague, x.league},
                          {kPlayerTeam, x.team},
                          {kPlayerSingles, x.singles},
                          {kPlayerDoubles, x.doubles},
                          {kPlayerTriples, x.triples},
                          {kPlayerHomeRuns, x.homeRuns},
                          {kPlayerRbi, x.rbi},
                          {kPlayerStolenBases, x.stolen},
                          {kPlayerErrors, x.errors},
                          {kPlayerAtBats, x.atBats},
                          {kPlayerBattingAverage, x.average},
                          {kPlayerInnings, x.innings},
                          {kPlayerWalks, x.walks},
                          {kPlayerStrikeOuts, x.strikeouts},
                          {kPlayerEra, x.era},
                          {kPlayerWins, x.wins},
                          {kPlayerLosses, x.losses}});
}

std::string Blanks(std::size_t n) {
  return std::string(n, ' ');
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// One row of a snapshot's text, trailing blanks cut.
std::string RowOf(const std::string& txt, int row) {
  std::size_t start = 0;
  for (int r = 1; r < row; ++r) start = txt.find('\n', start) + 1;
  std::string line = txt.substr(start, txt.find('\n', start) - start);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::vector<std::string> LinesOf(const std::string& printed) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = printed.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(printed.substr(start, end - start));
  }
  return lines;
}

// The entries of a printed report in order: every line of 132 characters that is not a
// rule of "=". The name is columns 21 to 45.
std::vector<std::string> EntryNames(const std::string& printed) {
  std::vector<std::string> names;
  for (const std::string& line : LinesOf(printed)) {
    if (line.size() != 132 || line.starts_with('=')) continue;
    std::string name = line.substr(20, 25);
    name.erase(name.find_last_not_of(' ') + 1);
    names.push_back(name.empty() ? "(empty)" : name);
  }
  return names;
}

class TopStatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GenerateLeague(league.path(), LeagueOptions{.players = 20, .adults = 4, .sponsors = 2});
    ctx = LoadSuiteContext(league / "SUITE.TOML");
    ctx.printerDevice = league / "lpt1.out";
    ctx.reportDate = "05/01/26";
    ctx.pageLength = 66;
    ctx.screenFg = 7;
    ctx.screenBg = 1;
    ctx.currentFile = kPlayer;
  }

  void WriteTeam() {
    std::string bytes;
    for (const Player& x : kPlayers) bytes += EncodePlayer(ctx.dictionary.files[kPlayer], x);
    std::ofstream(ctx.dataDir + "PLAYER.DAT", std::ios::binary | std::ios::trunc) << bytes;
  }

  // Runs the report over positions 1..n = the records given (2 to 11 when none are).
  void Run(std::string_view script, std::vector<int> records = {}) {
    if (records.empty()) {
      for (int r = 2; r <= kSelected + 1; ++r) records.push_back(r);
    }
    WriteTeam();
    files = DataFiles::Open(ctx);
    Program& p = testing::Restart(run, ctx, files, script).p;
    p.currentChannel = kPlayer + 1;
    p.selectedCount = static_cast<int>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
      p.selectedRecords[i + 1] = static_cast<std::int16_t>(records[i]);
    abandoned = false;
    scriptEnded = false;
    try {
      TopStatisticsOfSelection(p);
    } catch (const Abandon&) {
      abandoned = true;
    } catch (const ScriptEnded&) {
      scriptEnded = true;
    }
    printed = ReadFileText(ctx.printerDevice);
    fs::remove(ctx.printerDevice);
  }

  int Beeps() const {
    int n = 0;
    for (const std::string& e : run->backend.Events()) n += e.ends_with(" beep");
    return n;
  }

  TempDir league;
  SuiteContext ctx;
  DataFiles files;
  std::unique_ptr<testing::TestProgram<testing::HarnessBackend>> run;
  bool abandoned = false;
  bool scriptEnded = false;
  std::string printed;
};

TEST_F(TopStatisticsTest, EachCategoryRanksAndCountsByItsOwnRules) {
  struct Case {
    const char* letter;
    const char* subtitle;
    int withData;
    std::vector<std::string> order;
  };
  // Worked out from the exchange passes: equal keys come out in the order the passes leave
  // them, which is not the selection order.
  const Case cases[] = {
      // BAKER's .300 without at-bats ranks but does not count.
      {"A",
       "BAVG - Batting Average",
       7,
       {"CRUZ, CARLA", "HILL, HANK", "BAKER, BEN", "FOX, FRED", "ADAMS, AMY",
        "IVES-WORTHINGTON, ISABELL", "DIAZ, DAN", "GRAY, GUS", "(empty)", "JONES, JAY"}},
      {"B",
       "  HR - Home Runs",
       4,
       {"HILL, HANK", "FOX, FRED", "ADAMS, AMY", "DIAZ, DAN", "(empty)", "CRUZ, CARLA", "GRAY, GUS",
        "BAKER, BEN", "IVES-WORTHINGTON, ISABELL", "JONES, JAY"}},
      {"c",
       "  1B - Single hits",
       7,
       {"ADAMS, AMY", "DIAZ, DAN", "HILL, HANK", "FOX, FRED", "GRAY, GUS", "CRUZ, CARLA",
        "IVES-WORTHINGTON, ISABELL", "BAKER, BEN", "(empty)", "JONES, JAY"}},
      {"D",
       "  2B - Double hits",
       4,
       {"HILL, HANK", "CRUZ, CARLA", "FOX, FRED", "ADAMS, AMY", "(empty)", "BAKER, BEN",
        "GRAY, GUS", "DIAZ, DAN", "IVES-WORTHINGTON, ISABELL", "JONES, JAY"}},
      {"E",
       "  3B - Triple hits",
       2,
       {"CRUZ, CARLA", "FOX, FRED", "ADAMS, AMY", "DIAZ, DAN", "(empty)", "BAKER, BEN", "GRAY, GUS",
        "HILL, HANK", "IVES-WORTHINGTON, ISABELL", "JONES, JAY"}},
      {"F",
       " RBI - Runs Batted In",
       5,
       {"HILL, HANK", "ADAMS, AMY", "FOX, FRED", "CRUZ, CARLA", "DIAZ, DAN", "BAKER, BEN",
        "GRAY, GUS", "(empty)", "IVES-WORTHINGTON, ISABELL", "JONES, JAY"}},
      {"G",
       "  SB - Stolen Bases",
       4,
       {"CRUZ, CARLA", "GRAY, GUS", "FOX, FRED", "ADAMS, AMY", "(empty)", "BAKER, BEN", "DIAZ, DAN",
        "HILL, HANK", "IVES-WORTHINGTON, ISABELL", "JONES, JAY"}},
      {"H",
       " ERR - Errors in Fielding",
       4,
       {"GRAY, GUS", "ADAMS, AMY", "DIAZ, DAN", "HILL, HANK", "(empty)", "FOX, FRED", "CRUZ, CARLA",
        "BAKER, BEN", "IVES-WORTHINGTON, ISABELL", "JONES, JAY"}},
      // An ERA of 0 with innings first; everyone without innings last, in selection order.
      {"I",
       " ERA - Earned Run Avg Pitching",
       4,
       {"DIAZ, DAN", "HILL, HANK", "FOX, FRED", "ADAMS, AMY", "BAKER, BEN", "CRUZ, CARLA",
        "(empty)", "GRAY, GUS", "IVES-WORTHINGTON, ISABELL", "JONES, JAY"}},
      // JONES's strikeouts rank, but without innings they are not data.
      {"J",
       "  SO - Strikeouts Pitching",
       4,
       {"HILL, HANK", "ADAMS, AMY", "DIAZ, DAN", "JONES, JAY", "FOX, FRED", "CRUZ, CARLA",
        "GRAY, GUS", "BAKER, BEN", "IVES-WORTHINGTON, ISABELL", "(empty)"}},
      // No walks, pitched or not, before every pitcher who gave some up.
      {"K",
       "  BB - Base on Balls Pitching",
       3,
       {"(empty)", "BAKER, BEN", "GRAY, GUS", "CRUZ, CARLA", "IVES-WORTHINGTON, ISABELL",
        "DIAZ, DAN", "JONES, JAY", "ADAMS, AMY", "FOX, FRED", "HILL, HANK"}},
      {"L",
       "WINS - Pitching",
       3,
       {"HILL, HANK", "ADAMS, AMY", "DIAZ, DAN", "JONES, JAY", "(empty)", "FOX, FRED", "GRAY, GUS",
        "CRUZ, CARLA", "IVES-WORTHINGTON, ISABELL", "BAKER, BEN"}},
      {"M",
       " INN - Innings Pitched",
       4,
       {"HILL, HANK", "ADAMS, AMY", "DIAZ, DAN", "FOX, FRED", "(empty)", "CRUZ, CARLA", "GRAY, GUS",
        "BAKER, BEN", "IVES-WORTHINGTON, ISABELL", "JONES, JAY"}},
  };
  for (const Case& c : cases) {
    // Blank lines 0, the category by its letter, all ten listed, to the printer.
    Run(std::string("Enter \"") + c.letter + "\" Snap count \"10\" Enter \"1\"");
    ASSERT_FALSE(abandoned || scriptEnded) << c.letter;
    EXPECT_EQ(RowOf(run->backend.Txt("count"), 10),
              "     " + std::to_string(c.withData) + "  Players have Data on Statistic Selected.")
        << c.letter;
    EXPECT_EQ(EntryNames(printed), c.order) << c.letter;
    EXPECT_NE(printed.find(Blanks(2) + c.subtitle + "\r\n"), std::string::npos) << c.letter;
  }
}

TEST_F(TopStatisticsTest, ACountOutsideOneToNOrNotANumberBeepsAndAsksAgain) {
  for (const char* answer : {"0", "11", "x", "10.6"}) {
    Run(std::string("Enter \"B\" \"") + answer + "\" Enter Snap again \"3\" Enter \"1\"");
    ASSERT_FALSE(abandoned || scriptEnded) << answer;
    EXPECT_EQ(Beeps(), 1) << answer;
    const std::string again = run->backend.Txt("again");
    EXPECT_EQ(RowOf(again, 10), "     4  Players have Data on Statistic Selected.") << answer;
    EXPECT_EQ(RowOf(again, 12), "    HOW MANY TOP PLAYERS DO YOU WANT TO LIST?") << answer;
    EXPECT_EQ(RowOf(again, 14), Blanks(9) + " Enter 1 to 10:    4") << answer;
    EXPECT_EQ(EntryNames(printed),
              (std::vector<std::string>{"HILL, HANK", "FOX, FRED", "ADAMS, AMY"}))
        << answer;
  }
}

TEST_F(TopStatisticsTest, TheSuggestedCountIsOneWithoutDataAndFiveWideAtFourDigits) {
  struct Case {
    std::vector<int> records;
    const char* letter;
    const char* countLine;
    const char* prompt;
  };
  const Case cases[] = {
      {{3, 6},
       "B",
       "     0  Players have Data on Statistic Selected.",
       "          Enter 1 to 2:    1"},
      {std::vector<int>(1000, 2), "B", "     1000  Players have Data on Statistic Selected.",
       "          Enter 1 to 1000:  1000"},
  };
  for (const Case& c : cases) {
    // Esc at the count: nothing is printed.
    Run(std::string("Enter \"") + c.letter + "\" Snap count Esc", c.records);
    EXPECT_TRUE(abandoned);
    const std::string count = run->backend.Txt("count");
    EXPECT_EQ(RowOf(count, 10), c.countLine);
    EXPECT_EQ(RowOf(count, 14), c.prompt);
    EXPECT_EQ(printed, "");
  }
}

TEST_F(TopStatisticsTest, EscAltMOrAnEmptyAnswerEndsTheReportWithNothingPrinted) {
  for (const char* script : {"Esc", "Enter Esc", "Enter Alt-M", "Enter \"B\" Ctrl-Y Enter"}) {
    Run(script);
    EXPECT_TRUE(abandoned) << script;
    EXPECT_EQ(printed, "") << script;
  }
}

// The page header of the generated league's charter on a 132-column page.
std::string PageHead(std::string_view subtitle, int page) {
  const std::string title = "T O P   S T A T I S T I C S";
  // The title and the subtitle end at column 129.
  std::string head = "SPRINGFIELD YOUTH BASEBALL" + Blanks(4 + 72) + title + "\r\n";
  head += "P.O. BOX 2114" + Blanks(13 + 81 + 22 - subtitle.size()) + std::string(subtitle) + "\r\n";
  head += "SPRINGFIELD, IL" + Blanks(5 + 2) + "62704\r\n";
  // IDNO at column 17, the date at column 115.
  head += "PHONE: 555-2600 IDNO: 4130512" + Blanks(3 + 82) +
          "05/01/26  Pg: " + std::to_string(page) + " \r\n";
  head += std::string(131, '=') + "\r\n";
  head += Blanks(46) + ":-------- BATTING STATISTICS -------------: FIELD:" +
          "------  PITCHING STATISTICS  -----:\r\n";
  head += "LEAGUE :TEAM NAME  : PLAYER NAME              : " +
          std::string("1B : 2B : 3B : HR : AB : BAVG :RBI : SB : ERR  :") +
          " INN  : BB : SO :E.R.A. :WIN :LOSS \r\n";
  head += std::string(131, '=') + "\r\n";
  return head;
}

std::string Who(std::string_view league, std::string_view team, std::string_view name) {
  return std::string(league) + " :" + Padded(std::string(team), 10) + " :" +
         Padded(std::string(name), 25) + " :";
}

TEST_F(TopStatisticsTest, TheBattingAveragePageByteForByte) {
  Run("Enter \"A\" \"10\" Enter \"1\"");
  ASSERT_FALSE(abandoned || scriptEnded);
  std::string expected = ctx.printerInit + ctx.printerCondensed + "\r\n\r\n";
  expected += PageHead("BAVG - Batting Average", 1);
  // CRUZ's 1.000 and 1000 overflow their pictures; the line is cut at 132, in her losses.
  expected += Who("MAJORS", "CUBS", "CRUZ, CARLA") +
              "  1 :  1 :  1 :  0 :  3 : %1.000 :  2 :%1000 :   0  :  0.0 :  0 :  0 : 0.000 "
              ":  0 :  \r\n";
  expected += Who("MAJORS", "ASTROS", "HILL, HANK") +
              "  2 :  2 :  0 :  3 : 15 : .333 :  6 :  0 :   1  : 12.5 :  7 : 20 : 2.250 :  3 "
              ":  0   \r\n";
  expected += Who("MINORS", "REDS", "BAKER, BEN") +
              "  0 :  0 :  0 :  0 :  0 : .300 :  0 :  0 :   0  :  0.0 :  0 :  0 : 0.000 :  0 "
              ":  0   \r\n";
  expected += Who("MINORS", "REDS", "FOX, FRED") +
              "  1 :  1 :  1 :  2 : 12 : .250 :  3 :  1 :   0  :  3.0 :  4 :  2 : 3.500 :  0 "
              ":  2   \r\n";
  expected += Who("MAJORS", "CUBS", "ADAMS, AMY") +
              "  3 :  1 :  0 :  2 : 20 : .250 :  4 :  1 :   2  : 10.0 :  4 : 12 : 3.500 :  2 "
              ":  1   \r\n";
  expected += Who("MAJORS", "CUBS", "IVES-WORTHINGTON, ISABELL") +
              "  1 :  0 :  0 :  0 :  4 : .250 :  0 :  0 :   0  :  0.0 :  0 :  0 : 0.000 :  0 "
              ":  0   \r\n";
  expected += Who("MAJORS", "ASTROS", "DIAZ, DAN") +
              "  2 :  0 :  0 :  1 : 10 : .200 :  1 :  0 :   1  :  6.0 :  0 :  5 : 0.000 :  1 "
              ":  0   \r\n";
  expected += Who("MINORS", "REDS", "GRAY, GUS") +
              "  1 :  0 :  0 :  0 :  8 : .125 :  0 :  3 :   4  :  0.0 :  0 :  0 : 0.000 :  0 "
              ":  0   \r\n";
  expected += Who("MINORS", "", "") +
              "  0 :  0 :  0 :  0 :  0 : .000 :  0 :  0 :   0  :  0.0 :  0 :  0 : 0.000 :  0 "
              ":  0   \r\n";
  expected += Who("MINORS", "ASTROS", "JONES, JAY") +
              "  0 :  0 :  0 :  0 :  0 : .000 :  0 :  0 :   0  :  0.0 :  2 :  3 : 1.500 :  1 "
              ":  0   \r\n";
  expected += "\f";
  EXPECT_EQ(printed, expected);

  // Where nothing overflows, every colon stands under one of the second heading line.
  const std::vector<std::string> lines = LinesOf(printed);
  ASSERT_GE(lines.size(), 20u);
  const std::string& heading = lines[8];
  for (std::size_t i = 12; i < 20; ++i) {
    for (std::size_t c = 0; c < lines[i].size(); ++c) {
      if (lines[i][c] != ':') continue;
      EXPECT_EQ(heading[c], ':') << "line " << i << " column " << c + 1;
    }
  }
}

TEST_F(TopStatisticsTest, APageTakesNoEntryWithMoreThanSixLinesLeftOver) {
  struct Case {
    const char* blankLines;
    std::vector<int> perPage;
  };
  // Page length 20: header and headings take 8 lines (no empty lines above on a page that
  // is not 66 long), and an entry starts a new page once more than 14 are used.
  const Case cases[] = {{"0", {7, 3}}, {"1", {4, 4, 2}}};
  ctx.pageLength = 20;
  for (const Case& c : cases) {
    Run(std::string("\"") + c.blankLines + "\" Enter \"A\" \"10\" Enter \"1\"");
    ASSERT_FALSE(abandoned || scriptEnded);
    std::vector<int> perPage;
    std::size_t start = (ctx.printerInit + ctx.printerCondensed).size();
    for (std::size_t end; (end = printed.find('\f', start)) != std::string::npos; start = end + 1) {
      perPage.push_back(
          static_cast<int>(EntryNames(printed.substr(start, end + 1 - start)).size()));
      EXPECT_EQ(printed.compare(start, 26, "SPRINGFIELD YOUTH BASEBALL"), 0)
          << "a page starts with its header";
    }
    EXPECT_EQ(start, printed.size()) << "the report ends with an end of page";
    EXPECT_EQ(perPage, c.perPage) << c.blankLines;
  }
}

TEST_F(TopStatisticsTest, TheStopKeyEndsTheReportAfterTheEntryItFollows) {
  // The poll after the first entry finds nothing, the one after the second finds Esc.
  Run("Enter \"B\" \"10\" Enter Polls 1 Esc \"1\"");
  EXPECT_TRUE(abandoned);
  EXPECT_EQ(EntryNames(printed), (std::vector<std::string>{"HILL, HANK", "FOX, FRED"}));
  EXPECT_TRUE(printed.ends_with("\r\nPrinting Terminated ...\f")) << printed;
}

TEST_F(TopStatisticsTest, StartedFromTheMenuItRunsItsOwnOrderAndSelectionSteps) {
  // The generated league and its index as they are.
  files = DataFiles::Open(ctx);
  ctx.playerIndexOrder = 1;
  ctx.recordCount[kPlayer] = 20;
  ctx.maxRecords[kPlayer] = 500;
  // The first order, every player tagged, no zip order, no blank lines, singles, the
  // suggested count, to the printer.
  testing::TestProgram<testing::HarnessBackend> menu(
      ctx, files, "Enter Alt-F10 F9 Enter Enter \"C\" Snap count Enter \"1\"");
  Program& p = menu.p;
  p.indexDir = ctx.dataDir;
  ctx.currentFile = kPlayer;
  p.mainChoice = 1;
  p.subChoice = 14;
  Dispatch(p);
  EXPECT_EQ(p.selectedCount, 20);

  const std::string count = RowOf(menu.backend.Txt("count"), 10);
  ASSERT_TRUE(count.ends_with("  Players have Data on Statistic Selected.")) << count;
  const int withData = std::stoi(count);
  ASSERT_GT(withData, 0);
  const std::string out = ReadFileText(ctx.printerDevice);
  EXPECT_NE(out.find("  1B - Single hits\r\n"), std::string::npos);
  EXPECT_EQ(out.find("Sorted by"), std::string::npos);
  std::vector<int> singles;
  for (const std::string& line : LinesOf(out)) {
    if (line.size() == 132 && !line.starts_with('='))
      singles.push_back(std::stoi(line.substr(47, 3)));
  }
  EXPECT_EQ(static_cast<int>(singles.size()), withData);
  EXPECT_TRUE(std::is_sorted(singles.rbegin(), singles.rend())) << "ranked, most first";
  EXPECT_GT(singles.back(), 0);
}

// The demo league as the generator makes it: the league column, cut from the players'
// league keys, names the four divisions and nothing else.
TEST_F(TopStatisticsTest, TheDemoLeaguesColumnNamesItsDivisions) {
  TempDir demo;
  const LeagueOptions whole;
  GenerateLeague(demo.path(), whole);
  ctx = LoadSuiteContext(demo / "SUITE.TOML");
  ctx.printerDevice = demo / "lpt1.out";
  ctx.playerIndexOrder = 1;
  ctx.recordCount[kPlayer] = static_cast<std::int16_t>(whole.players);
  ctx.maxRecords[kPlayer] = 500;
  ctx.currentFile = kPlayer;
  files = DataFiles::Open(ctx);
  testing::TestProgram<testing::HarnessBackend> menu(
      ctx, files, "Enter Alt-F10 F9 Enter Enter \"C\" Enter \"1\"");
  Program& p = menu.p;
  p.indexDir = ctx.dataDir;
  p.mainChoice = 1;
  p.subChoice = 14;
  Dispatch(p);

  std::map<std::string, int> leagues;
  for (const std::string& line : LinesOf(ReadFileText(ctx.printerDevice))) {
    if (line.size() == 132 && !line.starts_with('=')) ++leagues[line.substr(0, 6)];
  }
  std::vector<std::string> shown;
  for (const auto& [league, entries] : leagues) shown.push_back(league);
  EXPECT_EQ(shown, (std::vector<std::string>{"MAJOR ", "MINOR ", "SENIOR", "T-BALL"}));
}

}  // namespace
}  // namespace vevuz1
