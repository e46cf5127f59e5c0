// The line editor, its InputLine wrapper and the questions built on them, driven by key
// scripts on the headless backend.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/screen_ops.h"
#include "shell/main_loop.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "support/temp_dir.h"
#include "support/test_program.h"
#include "ui/abandon.h"
#include "ui/basic_value.h"
#include "ui/line_editor.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kRow = 10;
constexpr int kCol = 20;
constexpr std::uint8_t kFieldAttr = 0x70;
constexpr std::uint8_t kCursorAttr = 0x4F;
// What the " INSERT " indicator covers while it is shown.
constexpr std::string_view kUnder = "abcdefgh";
constexpr std::uint8_t kUnderAttr = 0x1E;

std::string Text(const Screen& s, int row, int col, int n) {
  std::string text;
  for (int c = col; c < col + n; ++c) text.push_back(static_cast<char>(s.At(row, c).ch));
  return text;
}

std::vector<std::string> EventNames(const HeadlessBackend& backend) {
  std::vector<std::string> names;
  for (const std::string& e : backend.Events()) names.push_back(e.substr(e.find(' ') + 1));
  return names;
}

// The key that ended an edit as a text: the character, or character 0 and the scan code.
std::string KeyText(const KeyInput& k) {
  if (k.ascii != 0) return std::string(1, static_cast<char>(k.ascii));
  return std::string{'\0', static_cast<char>(k.scan)};
}

int Count(const std::vector<std::string>& events, const std::string& name) {
  return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// One Program on a headless backend, its screen in the work-area colours with something
// for the insert indicator to cover.
struct Session : testing::TestProgram<HeadlessBackend> {
  explicit Session(const std::string& script) : TestProgram(ParseKeyScript(script)) {
    io.MouseReset();
    FillScreen(io.screen(), 0x17);
    PutText(io.screen(), kUnder, 25, 73, kUnderAttr);
  }

  // Runs f until it returns or the script runs out; true when it returned.
  template <typename F>
  bool Until(F f) {
    try {
      f();
      io.Present();
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  std::string answer;
  std::string exitKey;
};

// An edit both seen while it waits after the script and finished with Enter after it.
struct EditOutcome {
  Screen waiting;  // as presented at the wait that found the script used up
  PointerView waitingPointer;
  Screen after;  // once Enter has ended the edit
  PointerView afterPointer;
  std::string answer;
  std::string exitKey;
  std::vector<std::string> events;  // of the run ended by Enter
};

EditOutcome Edit(const std::string& initial, const std::string& script,
                 std::uint8_t cursorAttr = kCursorAttr) {
  EditOutcome out;
  Session open(script);
  EXPECT_FALSE(open.Until([&] {
    open.exitKey = KeyText(EditField(open.io, open.p.colours(), open.p.help(), initial, open.answer,
                                     kRow, kCol, kFieldAttr, cursorAttr));
  })) << script
      << ": the edit ended before Enter";
  out.waiting = open.backend.LastScreen();
  out.waitingPointer = open.backend.LastPointer();

  Session done(script + " Enter");
  EXPECT_TRUE(done.Until([&] {
    done.exitKey = KeyText(EditField(done.io, done.p.colours(), done.p.help(), initial, done.answer,
                                     kRow, kCol, kFieldAttr, cursorAttr));
  })) << script;
  out.after = done.backend.LastScreen();
  out.afterPointer = done.backend.LastPointer();
  out.answer = done.answer;
  out.exitKey = done.exitKey;
  out.events = EventNames(done.backend);
  return out;
}

TEST(EditFieldTest, Keystrokes) {
  struct Case {
    const char* initial;
    const char* keys;
    const char* answer;
    int pos;  // cursor position in the field from 1; width + 1 is after the field
    bool insert;
    int beeps;
  };
  const Case cases[] = {
      // A lone digit in the last column: a number typed in from the right.
      {"0", "", "0", 1, true, 0},
      {"0", "\"2\" \"1\"", "1", 2, true, 0},
      {"   5", "", "   5", 4, true, 0},
      {"   5", "\"1\" \"2\"", "  12", 5, true, 0},
      {"$ -5", "", "$ -5", 4, true, 0},
      {"$12", "", "$12", 2, false, 0},
      // Overwriting, then a digit after a numeric field switches to insert mode.
      {"01", "\"5\"", "51", 2, false, 0},
      {"01", "\"57\"", "57", 3, false, 0},
      {"01", "\"573\"", "73", 3, true, 0},
      {"01", "Center", "51", 2, false, 0},
      {"Y", "\"n\"", "n", 2, false, 0},
      {"  ", "", "  ", 1, false, 0},  // a blank field starts at its first column
      // Separators are stepped over both ways.
      {"__/__/__", "\"12\"", "12/__/__", 4, false, 0},
      {"12/34", "End Left", "12/34", 4, false, 0},
      {"12/34", "End Left Left", "12/34", 2, false, 0},
      {"1-2", "Right", "1-2", 3, false, 0},
      // A field of letters never fills from the right.
      {"xy", "\"ABC5\"", "AB", 3, false, 2},
      {"ab", "\"\xe9\" Ctrl-A", "ab", 1, false, 2},
      {"ab", "Left", "ab", 1, false, 1},
      {"ab", "Right Right Right", "ab", 3, false, 1},
      {"abc", "Backspace", "abc", 1, false, 1},
      {"abc", "Right Right Backspace", "a c", 2, false, 0},
      {"abcd", "Right Del", "acd ", 2, false, 0},
      {"abcd", "End Right Del", "abcd", 5, false, 0},
      {"abcd", "Right Ctrl-Y", "a   ", 2, false, 0},
      {"abcd", "Right Right Ctrl-End", "ab  ", 3, false, 0},
      {"ab  ", "End", "ab  ", 3, false, 0},
      {"abcd", "End", "abcd", 4, false, 0},
      {"    ", "End", "    ", 1, false, 0},
      {"ab  ", "End Home", "ab  ", 1, false, 0},
      {"ab", "Ins", "ab", 1, true, 0},
      {"ab", "Ins Ins", "ab", 1, false, 0},
      {"abc", "Right Ins \"x\"", "axb", 3, true, 0},
      {"   5", "Home Home", "   5", 4, true, 0},  // Home again does not stack the indicator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.initial + "\" then " + c.keys);
    const EditOutcome out = Edit(c.initial, c.keys);
    const int width = static_cast<int>(std::string(c.initial).size());
    EXPECT_EQ(out.answer, c.answer);
    EXPECT_EQ(out.exitKey, "\r");
    EXPECT_EQ(Count(out.events, "error-beep"), c.beeps);

    const Screen& s = out.waiting;
    EXPECT_EQ(Text(s, kRow, kCol, width), c.answer) << "the field on the screen";
    const int shown = kCol + std::min(c.pos, width) - 1;
    EXPECT_TRUE(s.cursor.visible);
    EXPECT_EQ(s.cursor.row, kRow);
    EXPECT_EQ(s.cursor.col, shown);
    EXPECT_EQ(s.cursor.start, c.insert ? 6 : 3);
    EXPECT_EQ(s.cursor.end, 7);
    // The cell under the cursor is marked only when the cursor is on a character.
    for (int col = kCol; col < kCol + width; ++col) {
      const bool marked = col == shown && c.pos <= width;
      EXPECT_EQ(s.At(kRow, col).attr, marked ? kCursorAttr : kFieldAttr) << "column " << col;
    }
    EXPECT_EQ(Text(s, 25, 73, 8), c.insert ? " INSERT " : std::string(kUnder));
    if (c.insert) {
      EXPECT_EQ(s.At(25, 73).attr, kFieldAttr);
    }

    // Leaving gives the indicator's cells their characters back, in the cursor colours.
    EXPECT_EQ(Text(out.after, 25, 73, 8), kUnder);
    if (c.insert) {
      EXPECT_EQ(out.after.At(25, 80).attr, kCursorAttr);
    }
  }
}

TEST(EditFieldTest, InsertGivesBackWhatTheIndicatorCoveredEachTime) {
  Session run("Ins Ins Ins Ins Enter");
  ASSERT_TRUE(run.Until([&] {
    run.exitKey = KeyText(EditField(run.io, run.p.colours(), run.p.help(), "ab", run.answer, kRow,
                                    kCol, kFieldAttr, kCursorAttr));
  }));
  const Screen& s = run.io.screen();
  EXPECT_EQ(Text(s, 25, 73, 8), kUnder);
  for (int col = 73; col <= 80; ++col) EXPECT_EQ(s.At(25, col).attr, kCursorAttr) << col;
  EXPECT_EQ(Text(s, 25, 1, 72), std::string(72, ' ')) << "nothing else on the row changes";
}

TEST(EditFieldTest, AGreyOnBlackCursorCellGetsAFullBlockCursor) {
  const std::uint8_t greyOnBlack = MakeAttr(7, 0);
  const EditOutcome overwrite = Edit("ab", "", greyOnBlack);
  EXPECT_EQ(overwrite.waiting.cursor.start, 0);
  EXPECT_EQ(overwrite.waiting.cursor.end, 7);
  const EditOutcome insert = Edit("ab", "Ins", greyOnBlack);
  EXPECT_EQ(insert.waiting.cursor.start, 6);
}

TEST(EditFieldTest, KeysThatEndTheEdit) {
  struct Case {
    const char* keys;
    std::string exitKey;
  };
  const Case cases[] = {
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"Tab", "\t"},
      {"Shift-Tab", std::string("\0\x0f", 2)},
      {"Up", std::string("\0H", 2)},
      {"Down", std::string("\0P", 2)},
      {"F2", std::string("\0<", 2)},
      {"PgUp", std::string("\0I", 2)},
      {"Alt-M", std::string("\0"
                            "2",
                            2)},
      {"Click-Left", "\r"},
      {"Click-Right", "\x1b"},
  };
  for (const Case& c : cases) {
    Session run(std::string("\"x\" ") + c.keys);
    ASSERT_TRUE(run.Until([&] {
      run.exitKey = KeyText(EditField(run.io, run.p.colours(), run.p.help(), "abc", run.answer,
                                      kRow, kCol, kFieldAttr, kCursorAttr));
    })) << c.keys;
    EXPECT_EQ(run.exitKey, c.exitKey) << c.keys;
    EXPECT_EQ(run.answer, "xbc") << c.keys << ": the answer stands as edited";
  }
}

TEST(EditFieldTest, WithAMouseThePointerSitsOnTheCursorAndHidesAfterwards) {
  // The middle button only beeps; the pointer follows the cursor to column 2.
  const EditOutcome out = Edit("abc", "Click-Middle Right");
  EXPECT_TRUE(out.waitingPointer.shown);
  EXPECT_EQ(out.waitingPointer.row, kRow);
  EXPECT_EQ(out.waitingPointer.col, kCol + 1);
  EXPECT_FALSE(out.afterPointer.shown);
  EXPECT_EQ(out.events, (std::vector<std::string>{"error-beep"}));
  EXPECT_EQ(out.answer, "abc");
}

TEST(EditFieldTest, WithoutRowAndColumnTheFieldStandsAtTheCursor) {
  Session run("\"z\" Enter");
  run.io.screen().cursor.row = 7;
  run.io.screen().cursor.col = 40;
  ASSERT_TRUE(run.Until([&] {
    run.exitKey = KeyText(EditField(run.io, run.p.colours(), run.p.help(), "abc", run.answer, 0, 0,
                                    kFieldAttr, kCursorAttr));
  }));
  EXPECT_EQ(Text(run.io.screen(), 7, 40, 3), "zbc");
  EXPECT_EQ(run.io.screen().At(7, 41).attr, kCursorAttr) << "the cursor cell when Enter came";
  EXPECT_EQ(run.io.screen().At(7, 42).attr, kFieldAttr);
}

TEST(EditFieldTest, AnEmptyFieldTakesNoCharacters) {
  Session run("\"5\" \"a\" Del Backspace Enter");
  ASSERT_TRUE(run.Until([&] {
    run.exitKey = KeyText(EditField(run.io, run.p.colours(), run.p.help(), "", run.answer, kRow,
                                    kCol, kFieldAttr, kCursorAttr));
  }));
  EXPECT_EQ(run.answer, "");
  EXPECT_EQ(Count(EventNames(run.backend), "error-beep"), 3);
  EXPECT_EQ(Text(run.io.screen(), 25, 73, 8), kUnder);
}

class InputLineTest : public ::testing::Test {
 protected:
  // The answer InputLine returns for the keys, with the field at row 5 after the prompt.
  std::string Answer(const std::string& initial, const std::string& keys,
                     const std::string& prompt = "Name: ") {
    run = std::make_unique<Session>(keys);
    Program& p = run->p;
    p.screen().cursor.row = 5;
    p.screen().cursor.col = 3;
    std::string answer;
    EXPECT_TRUE(run->Until([&] {
      InputLine(p.io, p.colours(), p.help(), prompt, initial, answer);
    })) << keys;
    return answer;
  }
  std::vector<std::string> Events() const { return EventNames(run->backend); }

  std::unique_ptr<Session> run;
};

TEST_F(InputLineTest, ThePromptInTheWorkColoursAndTheFieldAfterIt) {
  EXPECT_EQ(Answer("abc", "Enter"), "abc");
  const Screen& s = run->io.screen();
  EXPECT_EQ(Text(s, 5, 3, 9), "Name: abc");
  EXPECT_EQ(s.At(5, 3).attr, run->ctx.normalAttr);
  EXPECT_EQ(s.At(5, 8).attr, run->ctx.normalAttr);
  EXPECT_EQ(s.At(5, 9).attr, run->ctx.menuSelectAttr) << "the cursor cell";
  EXPECT_EQ(s.At(5, 10).attr, run->ctx.promptAttr);
}

TEST_F(InputLineTest, Answers) {
  struct Case {
    const char* initial;
    const char* keys;
    const char* answer;
    int errorBeeps;
  };
  const Case cases[] = {
      {"        ", "Right Right \"ab\" Enter", "ab", 0},
      {"abc", "\"xyz\" Esc", "", 0},
      {"abc", "Click-Right", "", 0},
      {"abc", "\"x\" F5 Enter", "abc", 1},  // F5 starts again from the offered answer
      {"abc", "\"x\" F5 \"y\" PgDn \"z\" Enter", "zbc", 2},
      {"abc", "\"x\" Up", "xbc", 0},
      {"abc", "\"x\" Down", "xbc", 0},
      {"abc", "\"x\" Tab", "xbc", 0},
      {"abc", "\"x\" Shift-Tab", "xbc", 0},
      {"Y", "\"n\" Enter", "n", 0},
      {"   ", "Enter", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Answer(c.initial, c.keys), c.answer) << c.keys;
    EXPECT_EQ(Count(Events(), "error-beep"), c.errorBeeps) << c.keys;
  }
}

TEST_F(InputLineTest, AnEmptyPromptPutsTheFieldAtTheCursor) {
  EXPECT_EQ(Answer("Y", "Enter", ""), "Y");
  EXPECT_EQ(run->io.screen().At(5, 3).ch, 'Y');
}

TEST(BasicValueTest, TheLeadingNumberOrZero) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"2", 2},  {"-1", -1}, {" 1.5x", 1.5}, {"+.5", 0.5}, {"1E2", 100}, {"2d1", 20},
      {"3E", 3}, {"x1", 0},  {"-", 0},       {".", 0},     {"", 0},      {"12abc", 12},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(BasicValue(c.text), c.value) << c.text;
}

// The questions run on their own Program, on the keys given.
struct Question {
  explicit Question(const std::string& keys) : run(keys) {}
  // true: answered; false: abandoned.
  template <typename F>
  bool Ask(F f) {
    try {
      EXPECT_TRUE(run.Until([&] { f(run.p); })) << "the script ran out";
      return true;
    } catch (const Abandon&) {
      return false;
    }
  }
  std::vector<std::string> Events() const { return EventNames(run.backend); }
  Session run;
};

TEST(BlankLinesQuestionTest, OnlyZeroToTwoIsAccepted) {
  struct Case {
    const char* keys;
    int blankLines;
    int beeps;
  };
  const Case cases[] = {
      {"Enter", 0, 0},
      {"\"2\" Enter", 2, 0},
      {"\"3\" Enter \"9\" Enter \"1\" Enter", 1, 2},
      // The one-character field keeps only the last character typed.
      {"\"-1\" Enter", 1, 0},
      {"\"x\" Enter", 0, 0},
  };
  for (const Case& c : cases) {
    Question q(c.keys);
    q.run.p.blankLines = -7;
    ASSERT_TRUE(q.Ask(BlankLinesQuestion)) << c.keys;
    EXPECT_EQ(q.run.p.blankLines, c.blankLines) << c.keys;
    EXPECT_EQ(Count(q.Events(), "beep"), c.beeps) << c.keys;
    EXPECT_EQ(Count(q.Events(), "error-beep"), 0) << c.keys;
  }
}

TEST(BlankLinesQuestionTest, EscOrAnEmptyAnswerAbandons) {
  for (const char* keys : {"Esc", "\"2\" Esc", "Space Enter"}) {
    Question q(keys);
    EXPECT_FALSE(q.Ask(BlankLinesQuestion)) << keys;
  }
}

class BlankLinesFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LeagueOptions small;
    small.players = 20;
    small.adults = 6;
    small.sponsors = 4;
    GenerateLeague(league.path(), small);
  }

  // Runs the whole program until the script ends; the backend stays until the next run.
  const HeadlessBackend* RunKeys(const std::string& script) {
    ctx = LoadSuiteContext(league / "SUITE.TOML");
    files = DataFiles::Open(ctx);
    testing::Restart(run, ctx, files, ParseKeyScript(script));
    EXPECT_THROW(RunProgram(run->p), ScriptEnded);
    return &run->backend;
  }

  TempDir league;
  SuiteContext ctx;
  DataFiles files;
  std::unique_ptr<testing::TestProgram<HeadlessBackend>> run;
};

// Sponsors / Master: no sort-order menu comes before the question.
TEST_F(BlankLinesFlowTest, SponsorMasterAsksUntilTheAnswerFits) {
  // Tag the first sponsor and finish the selection; the run ends at the question asked
  // again after 3.
  auto backend = RunKeys("\"S\" \"M\" Enter F9 \"3\" Enter");
  const Screen& s = backend->LastScreen();
  EXPECT_EQ(Text(s, 16, 5, 29), "Number BLANK Lines (0,1,2): 0");
  EXPECT_EQ(s.At(16, 5).attr, 0x17);
  EXPECT_EQ(s.At(16, 33).attr, 0x4F) << "the cursor on the field";
  EXPECT_EQ(Text(s, 25, 73, 8), " INSERT ") << "a digit field types from the right";
  EXPECT_EQ(EventNames(*backend), (std::vector<std::string>{"beep"}));

  // 2 goes through to the report (to the screen, left with Esc), and the next pass shows
  // the main menu.
  backend = RunKeys("\"S\" \"M\" Enter F9 \"3\" Enter \"2\" Enter \"2\" Esc");
  EXPECT_EQ(backend->LastScreen().At(2, 3).attr, 0x60);
  EXPECT_EQ(Text(backend->LastScreen(), 16, 5, 6), "      ");
  EXPECT_EQ(EventNames(*backend), (std::vector<std::string>{"beep"}));
}

TEST_F(BlankLinesFlowTest, EscAbandonsToTheMainMenu) {
  auto backend = RunKeys("\"S\" \"M\" Enter F9 Esc");
  EXPECT_EQ(backend->LastScreen().At(2, 3).attr, 0x60);
  EXPECT_EQ(Text(backend->LastScreen(), 16, 5, 6), "      ");
  EXPECT_TRUE(EventNames(*backend).empty());
}

TEST(AskConfirmTest, TheAnswerIsLeftForTheCaller) {
  struct Case {
    const char* keys;
    const char* answer;
    bool typed;  // the cursor went past the field, which then shows in the field colours
  };
  const Case cases[] = {
      {"Enter", "Y", false}, {"\"N\" Enter", "N", true}, {"\"n\" Enter", "n", true}};
  for (const Case& c : cases) {
    Question q(c.keys);
    q.run.io.screen().textAttr = 0x1F;
    std::string answer;
    ASSERT_TRUE(q.Ask([&](Program& p) { answer = AskConfirm(p.io, p.colours(), p.help()); }))
        << c.keys;
    EXPECT_EQ(answer, c.answer) << c.keys;
    EXPECT_EQ(q.Events(), (std::vector<std::string>{"beep"})) << c.keys;
    const Screen& s = q.run.io.screen();
    EXPECT_EQ(Text(s, 12, 5, 28), std::string("Everything okay? (Y or N): ") + c.answer);
    EXPECT_EQ(s.At(12, 5).attr, 0x1F) << "printed in the text colours";
    EXPECT_EQ(s.At(12, 32).attr, c.typed ? q.run.ctx.promptAttr : q.run.ctx.menuSelectAttr)
        << "the field after the text";
  }
}

TEST(AskConfirmTest, EscOrABlankAnswerAbandons) {
  for (const char* keys : {"Esc", "\"N\" Esc", "Space Enter"}) {
    Question q(keys);
    EXPECT_FALSE(q.Ask([](Program& p) { AskConfirm(p.io, p.colours(), p.help()); })) << keys;
  }
}

}  // namespace
}  // namespace vevuz1
