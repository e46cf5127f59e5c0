// The main menu driven by key scripts on the headless backend.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/screen_ops.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "shell/program_exit.h"
#include "support/test_program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

std::vector<std::string> Rows(const Screen& s) {
  std::vector<std::string> rows;
  const std::string text = ScreenText(s);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    rows.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return rows;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A league's worth of context for the menu: counts for the File Contents panel.
SuiteContext MenuContext() {
  SuiteContext ctx;
  ctx.dataDir = "league/";
  ctx.recordCount = {1, 4, 24, 80, 300, 40, 6, 12, 4, 180};
  // Both index orders 1: the context already holds the master record, none is read.
  ctx.playerIndexOrder = 1;
  ctx.adultIndexOrder = 1;
  return ctx;
}

struct MenuRun {
  int mainChoice = -1;
  int subChoice = -1;
  bool ended = false;  // the script ran out before the menu returned
  Screen screen;
  PointerView pointer;
  std::vector<std::string> events;
};

MenuRun RunMenu(const std::string& script, SuiteContext ctx = MenuContext(),
                bool pointerFollowsHand = false) {
  HeadlessOptions options;
  options.pointerFollowsHand = pointerFollowsHand;
  DataFiles files;
  testing::TestProgram<HeadlessBackend> program(ctx, files, ParseKeyScript(script), options);
  Program& p = program.p;
  program.io.MouseReset();
  p.menuText = MainMenuText();
  MenuRun run;
  try {
    MainMenu(p);
    program.io.Present();
    run.mainChoice = p.mainChoice;
    run.subChoice = p.subChoice;
  } catch (const ScriptEnded&) {
    run.ended = true;
  }
  const HeadlessBackend& backend = program.backend;
  run.screen = backend.LastScreen();
  run.pointer = backend.LastPointer();
  for (const std::string& e : backend.Events()) run.events.push_back(e.substr(e.find(' ') + 1));
  return run;
}

TEST(MainMenuTest, TheMainScreenHasTheBarAndTheFileContentsPanel) {
  const MenuRun run = RunMenu("");
  ASSERT_TRUE(run.ended);
  const std::vector<std::string> rows = Rows(run.screen);
  const std::string blank(78, ' ');
  const std::vector<std::string> expected = {
      "╒" + Repeat("═", 78) + "╕",
      "│  Player  Adult  Sponsors  Quit" + std::string(47, ' ') + "│",
      "╘" + Repeat("═", 78) + "╛",
  };
  for (int r = 0; r < 3; ++r) EXPECT_EQ(rows[r], expected[r]) << "row " << r + 1;
  EXPECT_EQ(rows[21], "╒[File Contents]" + Repeat("═", 63) + "╕");
  EXPECT_EQ(rows[22],
            "│ Fields:  6 Games: 180 Umpires:   12 Sched.:   4 Sponsor:  40                 │");
  EXPECT_EQ(rows[23],
            "│Leagues:  4 Teams:  24 Players:  300 Adults:  80 DataDir:league/              │");
  EXPECT_EQ(rows[24], "╘" + Repeat("═", 78) + "╛");

  const Screen& s = run.screen;
  // "Player" is current: its text and a blank each side in brown; the other items' first
  // letters in yellow, at the columns where their texts start.
  for (int c = 3; c <= 10; ++c) EXPECT_EQ(s.At(2, c).attr, 0x60) << c;
  EXPECT_EQ(s.At(2, 11).attr, 0x07);
  EXPECT_EQ(s.At(2, 4).ch, 'P');
  for (int c : {12, 19, 29}) EXPECT_EQ(s.At(2, c).attr, 0x0E) << c;
  EXPECT_EQ(s.At(2, 13).attr, 0x07);
  EXPECT_EQ(s.At(22, 3).attr, 0x0E) << "the panel title";
  EXPECT_EQ(s.At(24, 33).attr, 0x60) << "panel values";
  EXPECT_EQ(s.At(24, 28).attr, 0x07) << "panel labels";
  EXPECT_FALSE(s.blink) << "bright backgrounds while the menu waits";
}

TEST(MainMenuTest, MonochromeUsesBlackAndWhite) {
  SuiteContext ctx = MenuContext();
  ctx.monochrome = 1;
  const MenuRun run = RunMenu("", ctx);
  EXPECT_EQ(run.screen.At(2, 3).attr, 0x70);
  EXPECT_EQ(run.screen.At(2, 12).attr, 0x0F);
}

TEST(MainMenuTest, ChoicesByKey) {
  struct Case {
    const char* script;
    int mainChoice, subChoice;
  };
  const Case cases[] = {
      {"Enter Enter", 1, 1},
      {"\"A\" \"M\"", 2, 1},   // the first of two entries beginning with M
      {"Enter \"f\"", 1, 11},  // lower case finds "Forms - with data"
      {"\"q\" \"s\"", 4, 6},
      {"Right Right Right Right Enter Enter", 1, 1},  // Right on Quit wraps to Player
      {"Left Enter Enter", 4, 1},                     // Left on Player wraps to Quit
      {"Tab Space Enter Enter", 3, 1},
      {"Ctrl-D Backspace Ctrl-O Enter Enter", 4, 1},
      {"Enter Down Down Enter", 1, 4},  // the separator in row 3 is skipped
      {"Enter Up Enter", 1, 14},        // Up from the first entry wraps to the last
      {"Enter End Enter", 1, 14},
      {"Enter End Home Enter", 1, 1},
      {"Enter PgDn PgUp Down Enter", 1, 2},
      {"Enter Tab Ctrl-X Ctrl-E Enter", 1, 2},
      {"Enter Right Enter", 2, 1},  // Right in a list opens the next item's list
      {"Enter Left Enter", 4, 1},
      {"Enter Esc Right Enter Enter", 2, 1},  // Esc closes the list, the bar goes on
      {"Click-Left Click-Left", 1, 1},
  };
  for (const Case& c : cases) {
    const MenuRun run = RunMenu(c.script);
    EXPECT_FALSE(run.ended) << c.script;
    EXPECT_EQ(run.mainChoice, c.mainChoice) << c.script;
    EXPECT_EQ(run.subChoice, c.subChoice) << c.script;
  }
}

TEST(MainMenuTest, EscOrTheRightButtonLeavesTheBar) {
  for (const char* script : {"Esc", "Click-Right", "Enter Esc Esc"}) {
    const MenuRun run = RunMenu(script);
    EXPECT_EQ(run.mainChoice, 0) << script;
    EXPECT_TRUE(run.screen.blink) << "blinking is back when the menu returns";
  }
}

TEST(MainMenuTest, TheQuitListOpensAtColumn26AndListsCoverTheScreenTheyRestore) {
  const MenuRun run = RunMenu("\"S\" Right");
  ASSERT_TRUE(run.ended);
  const std::vector<std::string> rows = Rows(run.screen);
  // Frame from column 26 to 59, entries from column 29, the separator joining the sides.
  EXPECT_EQ(rows[3].substr(0, 25), std::string(25, ' '));
  EXPECT_EQ(run.screen.At(4, 26).ch, 213);
  EXPECT_EQ(run.screen.At(4, 59).ch, 184);
  EXPECT_EQ(run.screen.At(5, 29).ch, 'M');
  EXPECT_EQ(run.screen.At(8, 26).ch, 195);
  EXPECT_EQ(run.screen.At(8, 27).ch, 196);
  EXPECT_EQ(run.screen.At(8, 59).ch, 180);
  EXPECT_EQ(run.screen.At(11, 26).ch, 212);
  for (int c = 27; c <= 58; ++c) EXPECT_EQ(run.screen.At(5, c).attr, 0x60) << c;
  // The Sponsors list it replaced is gone: its frame started at column 17.
  EXPECT_EQ(run.screen.At(4, 17).ch, ' ');
  EXPECT_EQ(run.screen.At(2, 29).attr, 0x60) << "Quit is the current item";
}

// Counts as wide as their fields or wider: the sign blank goes first, then the whole
// field turns to '*'; the labels stay where they are.
TEST(MainMenuTest, CountsTooWideForThePanelNeverShowAnotherNumber) {
  struct Case {
    std::array<std::int16_t, kFileCount> counts;
    const char* row23;
    const char* row24;
  };
  // File order: charter, leagues, teams, adults, players, sponsors, fields, umpires,
  // schedules, games.
  const Case cases[] = {
      {{1, 100, -999, 10000, 32000, 999, -1, 10000, -32768, -32768},
       "│ Fields: -1 Games:**** Umpires:10000 Sched.:**** Sponsor: 999                 │",
       "│Leagues:100 Teams:-999 Players:32000 Adults:**** DataDir:league/              │"},
      {{1, -32768, 1000, -1000, -32768, 32767, 1000, -9999, 9999, 10000},
       "│ Fields:*** Games:**** Umpires:-9999 Sched.:9999 Sponsor:****                 │",
       "│Leagues:*** Teams:1000 Players:***** Adults:**** DataDir:league/              │"},
  };
  for (const Case& c : cases) {
    SuiteContext ctx = MenuContext();
    ctx.recordCount = c.counts;
    const std::vector<std::string> rows = Rows(RunMenu("", ctx).screen);
    EXPECT_EQ(rows[22], c.row23);
    EXPECT_EQ(rows[23], c.row24);
  }
}

TEST(MainMenuTest, ALongDataDirectoryShowsItsFirst20Characters) {
  SuiteContext ctx = MenuContext();
  ctx.dataDir = "/srv/league/data/2026-season/";
  const MenuRun run = RunMenu("", ctx);
  EXPECT_EQ(Rows(run.screen)[23].substr(58 + 2, 20), "/srv/league/data/202");
}

TEST(MainMenuTest, MeaninglessKeysBeepOnlyWithoutAMouse) {
  const MenuRun keyboard = RunMenu("F5 \"Z\" Enter F5");
  EXPECT_EQ(keyboard.events, (std::vector<std::string>{"error-beep", "error-beep", "error-beep"}));
  const MenuRun mouse = RunMenu("Mouse 2 6 F5 \"Z\"");
  EXPECT_TRUE(mouse.events.empty());
}

TEST(MainMenuTest, ThePointerMovesTheSelection) {
  // The Player list is 33 characters wide from column 3: its rest column is 19.
  const MenuRun down = RunMenu("Enter Mouse 6 19 Snap x");
  EXPECT_EQ(down.pointer.row, 6);
  EXPECT_EQ(down.pointer.col, 19);
  for (int c = 2; c <= 37; ++c) EXPECT_EQ(down.screen.At(6, c).attr, 0x60) << c;

  const MenuRun chosen = RunMenu("Enter Mouse 6 19 Click-Left");
  EXPECT_EQ(chosen.subChoice, 2);
  // Pointer well right of the bar item: the next item.
  const MenuRun right = RunMenu("Mouse 2 20 Click-Left Click-Left");
  EXPECT_EQ(right.mainChoice, 2);
}

// A real terminal's pointer stays where the hand put it: the highlight goes to the item
// or entry under it, a click chooses that one, and a click where there is none does
// nothing. (A press in a terminal reports where it is; the scripts move there first.)
TEST(MainMenuTest, ARealPointerIsFollowedAndAClickChoosesWhatIsUnderIt) {
  struct Case {
    const char* keys;
    int mainChoice;
    int subChoice;
  };
  const Case cases[] = {
      // The bar: Adult is under the pointer, and its Labels entry on row 11.
      {"Mouse 2 14 Click-Left Mouse 11 12 Click-Left", 2, 7},
      // The last entry of the Player list, well below the first.
      {"Enter Mouse 18 20 Click-Left", 1, 14},
      // Sideways inside the list keeps the list; column 4 and 34 are both inside it.
      {"Enter Mouse 6 10 Mouse 6 34 Mouse 6 4 Click-Left", 1, 2},
      // A separator, and a cell beside the list, take no click.
      {"Enter Mouse 7 10 Click-Left Mouse 8 10 Click-Left", 1, 4},
      {"Enter Mouse 20 60 Click-Left Mouse 5 10 Click-Left", 1, 1},
      // With a list open, the pointer on another bar item opens that item's list.
      {"Enter Mouse 2 20 Click-Left Mouse 6 22 Click-Left", 3, 2},
      {"Mouse 2 30 Click-Left Mouse 9 30 Click-Left", 4, 5},
      // A resting pointer leaves the keyboard alone.
      {"Enter Mouse 6 10 Down Down Enter", 1, 5},
  };
  for (const Case& c : cases) {
    const MenuRun run = RunMenu(c.keys, MenuContext(), true);
    ASSERT_FALSE(run.ended) << c.keys;
    EXPECT_EQ(run.mainChoice, c.mainChoice) << c.keys;
    EXPECT_EQ(run.subChoice, c.subChoice) << c.keys;
  }
  // The right button is Esc wherever the pointer is; on the bar it leaves the menu.
  const MenuRun right = RunMenu("Enter Mouse 9 10 Click-Right Click-Right", MenuContext(), true);
  EXPECT_EQ(right.mainChoice, 0);
  // The highlight under the pointer, the pointer where the hand left it.
  const MenuRun hover = RunMenu("Mouse 2 22 Snap x", MenuContext(), true);
  EXPECT_TRUE(hover.ended);
  EXPECT_EQ(hover.screen.At(2, 18).attr, 0x60) << "Sponsors is current";
  EXPECT_EQ(hover.screen.At(2, 3).attr, 0x07);
  EXPECT_EQ(hover.pointer.row, 2);
  EXPECT_EQ(hover.pointer.col, 22);
}

TEST(MainLoopTest, EscOnTheBarBeepsAndTheMenuComesBackInGreyOnBlue) {
  SuiteContext ctx = MenuContext();
  DataFiles files;
  testing::TestProgram<HeadlessBackend> run(ctx, files, ParseKeyScript("Esc"));
  const HeadlessBackend& backend = run.backend;
  EXPECT_THROW(RunProgram(run.p), ScriptEnded);
  ASSERT_EQ(backend.Events().size(), 1u);
  EXPECT_EQ(backend.Events()[0].substr(backend.Events()[0].find(' ') + 1), "error-beep");
  EXPECT_EQ(backend.LastScreen().At(10, 40).attr, 0x17);
  EXPECT_EQ(backend.LastScreen().At(2, 3).attr, 0x60) << "the main menu again, on Player";
}

TEST(MainLoopTest, QuitToDosEndsTheProgram) {
  SuiteContext ctx = MenuContext();
  DataFiles files;
  testing::TestProgram<HeadlessBackend> run(ctx, files, ParseKeyScript("\"Q\" \"Q\""));
  const HeadlessBackend& backend = run.backend;
  try {
    RunProgram(run.p);
    FAIL() << "the program went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
    EXPECT_NE(exit.farewell.find("REMEMBER TO BACKUP YOUR DATA FILES OFTEN!"), std::string::npos);
  }
  EXPECT_EQ(Rows(backend.LastScreen())[1].substr(0, 44),
            "   REMEMBER TO BACKUP YOUR DATA FILES OFTEN!");
  EXPECT_EQ(backend.LastScreen().At(10, 40).attr, 0x07);
}

}  // namespace
}  // namespace vevuz1
