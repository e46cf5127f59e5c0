// The pop-up list menu driven by key scripts on the headless backend.

#include "ui/popup_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/screen_ops.h"
#include "shell/program.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

const std::vector<std::string> kLetters = {"", "Alpha", "Bravo", "Charlie"};
const std::vector<std::string> kOutput = {"", "1. Output to Printer", "2. Output to Screen "};
const std::vector<std::string> kOrders = {"Order", "Age", "Name", "Number"};

struct MenuCall {
  std::vector<std::string> items = kOrders;
  int row = 8;
  int col = 30;
  int choice = 1;
  std::optional<int> n;  // none: every entry after the heading
  int showHelp = 1;
};

struct MenuRun {
  int choice = -1;
  std::vector<std::string> items;
  bool ended = false;  // the script ran out while the menu waited
  Screen waiting;      // what was presented last: the menu while it waited
  PointerView pointer;
  Screen after;  // the screen model once the menu has returned
};

// The screen the menu opens on: every cell different, the cursor somewhere of its own.
Screen Desk() {
  Screen s;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      s.At(r, c) = Cell{static_cast<std::uint8_t>('a' + (r * 7 + c) % 26),
                        static_cast<std::uint8_t>(0x10 + (r + c) % 8)};
  s.cursor = CursorState{5, 7, false, 6, 7};
  return s;
}

MenuRun RunMenu(const std::string& script, MenuCall call = {}, int monochrome = 0,
                bool pointerFollowsHand = false) {
  HeadlessOptions options;
  options.pointerFollowsHand = pointerFollowsHand;
  SuiteContext ctx;
  ctx.monochrome = monochrome;
  DataFiles files;
  testing::TestProgram<HeadlessBackend> program(ctx, files, ParseKeyScript(script), options);
  Program& p = program.p;
  program.io.MouseReset();
  program.io.screen() = Desk();
  MenuRun run;
  run.items = call.items;
  run.choice = call.choice;
  const int n = call.n.value_or(static_cast<int>(call.items.size()) - 1);
  try {
    PopupMenu(p.io, p.colours(), p.help(), {call.row, call.col, call.showHelp != 0}, run.items,
              run.choice, n);
  } catch (const ScriptEnded&) {
    run.ended = true;
  }
  run.waiting = program.backend.LastScreen();
  run.pointer = program.backend.LastPointer();
  run.after = program.io.screen();
  return run;
}

std::string TextAt(const Screen& s, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c) text += static_cast<char>(s.At(row, c).ch);
  return text;
}

TEST(PopupMenuTest, ChoicesByKeyAndMouse) {
  struct Case {
    std::vector<std::string> items;
    int start;
    const char* script;
    int choice;
  };
  const Case cases[] = {
      {kLetters, 1, "Enter", 1},
      {kLetters, 1, "Down Down Enter", 3},
      {kLetters, 1, "End Down Enter", 1},  // Down on the last wraps to the first
      {kLetters, 1, "Up Enter", 3},        // Up on the first wraps to the last
      {kLetters, 2, "End Home Enter", 1},
      {kLetters, 3, "Enter", 3},
      {kLetters, 0, "Enter", 1},  // a start outside the list begins on the first line
      {kLetters, 9, "Enter", 1},
      {kLetters, 1, "\"c\"", 3},  // a letter chooses at once, whatever its case
      {kLetters, 1, "\"Z\" F5 PgDn Click-Middle Enter", 1},  // meaningless input
      {kLetters, 2, "Esc", 0},
      {kLetters, 2, "Click-Right", 0},
      {kLetters, 2, "Alt-M", 4},
      {kLetters, 1, "Down Click-Left", 2},
      {kOutput, 1, "\"2\"", 2},
      {{"", "Age", "Name", "Number"}, 3, "\"n\"", 2},  // the upper of two lines starting N
      {kLetters, 1, "Mouse 9 30 Enter", 2},            // one row down: one line down
      {kLetters, 1, "Mouse 7 30 Enter", 3},            // one row up from the first: the last
      {kLetters, 1, "Mouse 8 70 Mouse 8 2 Enter", 1},  // sideways: nothing
      {kLetters, 1, "Mouse 9 30 Mouse 10 30 Click-Left", 3},
  };
  for (const Case& c : cases) {
    MenuCall call;
    call.items = c.items;
    call.choice = c.start;
    const MenuRun run = RunMenu(c.script, call);
    EXPECT_FALSE(run.ended) << c.script;
    EXPECT_EQ(run.choice, c.choice) << c.script;
  }
}

// A real terminal's pointer: the highlight goes to the line under it, a left click
// chooses that line, and one outside the menu's window does nothing.
TEST(PopupMenuTest, ARealPointerChoosesTheLineUnderIt) {
  // Alpha, Bravo and Charlie on rows 8 to 10, the window's inside columns 28 to 38.
  struct Case {
    int start;
    const char* script;
    int choice;
  };
  const Case cases[] = {
      {1, "Mouse 10 31 Click-Left", 3},
      {3, "Mouse 10 31 Mouse 8 37 Click-Left", 1},
      {2, "Mouse 20 31 Click-Left Mouse 8 28 Mouse 10 38 Click-Left", 3},
      {2, "Mouse 9 40 Click-Left Mouse 8 30 Click-Left", 1},
      {1, "Mouse 9 31 Down Enter", 3},  // a resting pointer leaves the keyboard alone
      {2, "Mouse 20 31 Click-Right", 0},
  };
  for (const Case& c : cases) {
    MenuCall call;
    call.items = kLetters;
    call.choice = c.start;
    const MenuRun run = RunMenu(c.script, call, 0, true);
    EXPECT_FALSE(run.ended) << c.script;
    EXPECT_EQ(run.choice, c.choice) << c.script;
  }
}

// ShowHelp is called with the menu still open; whatever it shows, the menu carries on
// with the line that was highlighted.
TEST(PopupMenuTest, F1ComesBackToTheSameHighlightedChoice) {
  const MenuRun run = RunMenu("Down F1 Enter");
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.choice, 2);
}

TEST(PopupMenuTest, ChoicesStayPaddedExceptTheOneChosen) {
  struct Case {
    std::vector<std::string> items;
    const char* script;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {kOrders, "Esc", {"Order", "Age   ", "Name  ", "Number"}},
      {kOrders, "Alt-M", {"Order", "Age   ", "Name  ", "Number"}},
      {kOrders, "Down Enter", {"Order", "Age   ", "Name", "Number"}},
      {kOrders, "\"A\"", {"Order", "Age", "Name  ", "Number"}},
      {kOutput, "\"2\"", {"", "1. Output to Printer", "2. Output to Screen"}},
      // A heading longer than every choice sets the width.
      {{"Pick the order", "Age", "Name"},
       "Esc",
       {"Pick the order", "Age           ", "Name          "}},
  };
  for (const Case& c : cases) {
    MenuCall call;
    call.items = c.items;
    EXPECT_EQ(RunMenu(c.script, call).items, c.after) << c.script;
  }
}

TEST(PopupMenuTest, TheWaitingMenuHasItsFrameShadowHeadingAndHelpLine) {
  // Width 6 ("Number"), three choices at row 8, column 30: interior rows 8 to 10 and
  // columns 28 to 37, the frame one cell outside.
  const MenuRun run = RunMenu("");
  ASSERT_TRUE(run.ended);
  const Screen& s = run.waiting;
  const std::string line(10, static_cast<char>(196));
  EXPECT_EQ(s.At(7, 27).ch, 214);
  EXPECT_EQ(TextAt(s, 7, 28, 2), line.substr(0, 2));
  EXPECT_EQ(TextAt(s, 7, 30, 5), "Order") << "half of 1 rounds to 0";
  EXPECT_EQ(TextAt(s, 7, 35, 3), line.substr(0, 3));
  EXPECT_EQ(s.At(7, 38).ch, 183);
  for (int r = 8; r <= 10; ++r) {
    EXPECT_EQ(s.At(r, 27).ch, 186) << r;
    EXPECT_EQ(s.At(r, 38).ch, 186) << r;
  }
  EXPECT_EQ(TextAt(s, 8, 28, 10), "  Age     ");
  EXPECT_EQ(TextAt(s, 9, 28, 10), "  Name    ");
  EXPECT_EQ(TextAt(s, 10, 28, 10), "  Number  ");
  EXPECT_EQ(s.At(11, 27).ch, 211);
  EXPECT_EQ(TextAt(s, 11, 28, 10), line);
  EXPECT_EQ(s.At(11, 38).ch, 189);
  EXPECT_EQ(s.At(11, 39).ch, Desk().At(11, 39).ch) << "nothing right of the frame";

  // The frame and the other lines in the menu colours, the first choice's six text
  // cells in the selection colours.
  EXPECT_EQ(s.At(7, 27).attr, 0x30);
  EXPECT_EQ(s.At(7, 31).attr, 0x30);
  EXPECT_EQ(s.At(8, 29).attr, 0x30);
  for (int c = 30; c <= 35; ++c) EXPECT_EQ(s.At(8, c).attr, 0x4F) << c;
  EXPECT_EQ(s.At(8, 36).attr, 0x30);
  EXPECT_EQ(s.At(9, 30).attr, 0x30);

  // Dark grey shadow left of the window and below it, characters kept.
  for (int r = 8; r <= 11; ++r)
    for (int c : {25, 26}) EXPECT_EQ(s.At(r, c).attr, 0x08) << r << "," << c;
  for (int c = 25; c <= 36; ++c) EXPECT_EQ(s.At(12, c).attr, 0x08) << c;
  EXPECT_EQ(s.At(12, 25).ch, Desk().At(12, 25).ch);
  EXPECT_NE(s.At(12, 37).attr, 0x08);
  EXPECT_NE(s.At(7, 26).attr, 0x08);
  EXPECT_NE(s.At(8, 24).attr, 0x08);

  // The help line two rows under the frame, from column 32 - 29.
  EXPECT_EQ(TextAt(s, 13, 3, 58), " Select using UP,DOWN,HOME,END,1st character - Press ENTER");
  EXPECT_EQ(s.At(13, 3).attr, 0x70);
  EXPECT_EQ(s.At(13, 60).attr, 0x70);
  EXPECT_NE(s.At(13, 61).attr, 0x70);
  EXPECT_FALSE(s.cursor.visible);
}

TEST(PopupMenuTest, TheHeadingIsCentredWithHalvesRoundedToEven) {
  struct Case {
    const char* heading;
    int column;
  };
  // The choices are 8 wide from column 30.
  const Case cases[] = {
      {"12345678", 30}, {"1234567", 30}, {"123456", 31}, {"12345", 32},
      {"1234", 32},     {"123", 32},     {"1", 34},
  };
  for (const Case& c : cases) {
    MenuCall call;
    call.items = {c.heading, "Choice 1", "Choice 2"};
    const MenuRun run = RunMenu("", call);
    const int length = static_cast<int>(std::string(c.heading).size());
    EXPECT_EQ(TextAt(run.waiting, 7, c.column, length), c.heading) << c.heading;
    EXPECT_EQ(run.waiting.At(7, c.column - 1).ch, 196) << c.heading;
    EXPECT_EQ(run.waiting.At(7, c.column + length).ch, 196) << c.heading;
  }
}

TEST(PopupMenuTest, TheHelpLineStaysBetweenColumns1And21) {
  struct Case {
    int col;
    std::vector<std::string> items;
    int helpCol;
  };
  const Case cases[] = {
      {30, kOrders, 3},                        // middle 32
      {5, kOrders, 1},                         // middle 7: would start left of the screen
      {60, {"", "0123456789"}, 21},            // middle 64
      {40, {"", "01234567890123456789"}, 20},  // middle 49
  };
  for (const Case& c : cases) {
    MenuCall call;
    call.col = c.col;
    call.items = c.items;
    const MenuRun run = RunMenu("", call);
    const int n = static_cast<int>(c.items.size()) - 1;
    const int helpRow = call.row + n + 2;
    EXPECT_EQ(TextAt(run.waiting, helpRow, c.helpCol, 8), " Select ") << c.col;
    EXPECT_EQ(run.waiting.At(helpRow, c.helpCol).attr, 0x70) << c.col;
    if (c.helpCol > 1) {
      EXPECT_NE(run.waiting.At(helpRow, c.helpCol - 1).attr, 0x70) << c.col;
    }
  }

  MenuCall quiet;
  quiet.showHelp = 0;
  const MenuRun run = RunMenu("", quiet);
  EXPECT_EQ(TextAt(run.waiting, 13, 3, 8), TextAt(Desk(), 13, 3, 8)) << "no help line";
}

TEST(PopupMenuTest, TheHighlightAndThePointerFollowTheChoice) {
  struct Case {
    const char* script;
    int row;  // of the highlighted line
    int pointerRow, pointerCol;
  };
  const Case cases[] = {
      {"Click-Middle", 8, 8, 30},  // the pointer starts on the first line's first column
      {"Down", 9, 9, 30},
      {"Up", 10, 10, 30},
      {"Mouse 9 44", 9, 9, 30},  // down and sideways: one line down, back to the rest column
      {"Mouse 8 60", 8, 8, 60},  // sideways only: the line stays, the pointer where it went
      {"Down Down Mouse 11 30", 8, 8, 30},
  };
  for (const Case& c : cases) {
    const MenuRun run = RunMenu(c.script);
    ASSERT_TRUE(run.ended) << c.script;
    for (int r = 8; r <= 10; ++r)
      EXPECT_EQ(run.waiting.At(r, 30).attr, r == c.row ? 0x4F : 0x30) << c.script << " row " << r;
    if (run.pointer.present) {
      EXPECT_EQ(run.pointer.row, c.pointerRow) << c.script;
      EXPECT_EQ(run.pointer.col, c.pointerCol) << c.script;
    }
  }
}

TEST(PopupMenuTest, TheScreenAndTheCursorAreBackAfterLeaving) {
  struct Case {
    const char* script;
    int row;
    int monochrome;
  };
  const Case cases[] = {
      {"Enter", 8, 0},
      {"Esc", 8, 0},
      {"Alt-M", 8, 1},
      {"\"N\"", 8, 0},
      {"Down Click-Left", 8, 0},
      {"Click-Right", 22, 0},  // the frame on row 25, the shadow and the help line off the screen
      {"Esc", 1, 0},           // the top of the frame off the screen
  };
  const Screen desk = Desk();
  for (const Case& c : cases) {
    MenuCall call;
    call.row = c.row;
    const MenuRun run = RunMenu(c.script, call, c.monochrome);
    ASSERT_FALSE(run.ended) << c.script;
    EXPECT_EQ(run.after.Cells(), desk.Cells()) << c.script << " row " << c.row;
    EXPECT_EQ(run.after.cursor.row, 5) << c.script;
    EXPECT_EQ(run.after.cursor.col, 7) << c.script;
    EXPECT_TRUE(run.after.cursor.visible) << c.script;
    EXPECT_EQ(run.after.textAttr, c.monochrome ? 0x70 : 0x74) << c.script;
  }
}

TEST(PopupMenuTest, ArgumentsWithNothingToChooseActLikeEsc) {
  struct Case {
    std::vector<std::string> items;
    int n;
  };
  const Case cases[] = {{kLetters, 0}, {kLetters, -2}, {kLetters, 4}, {{}, 1}};
  for (const Case& c : cases) {
    MenuCall call;
    call.items = c.items;
    call.n = c.n;
    call.choice = 2;
    // The script is empty: any wait would end the run.
    const MenuRun run = RunMenu("", call);
    EXPECT_FALSE(run.ended) << "n " << c.n;
    EXPECT_EQ(run.choice, 0) << "n " << c.n;
    EXPECT_EQ(run.items, c.items) << "n " << c.n;
    EXPECT_EQ(run.after.Cells(), Desk().Cells()) << "n " << c.n;
    EXPECT_EQ(run.after.textAttr, 0x74);
  }
}

}  // namespace
}  // namespace vevuz1
