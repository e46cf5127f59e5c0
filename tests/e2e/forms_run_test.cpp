// The forms run: the template list the operator picks from, the blank forms count, one
// form per record or copy to the report output, and the ways a run is stopped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/load_master.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "output/format_text.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/platform.h"
#include "platform/screen_ops.h"
#include "reports/choose_form_file.h"
#include "reports/reports.h"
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

// One row of a snapshot's .txt file.
std::string RowOf(const std::string& txt, int row) {
  std::size_t start = 0;
  for (int r = 1; r < row; ++r) start = txt.find('\n', start) + 1;
  return txt.substr(start, txt.find('\n', start) - start);
}

// An attribute of a snapshot's .attr file: 25 lines of 80 two-digit values.
int AttrAt(const std::string& attrs, int row, int col) {
  return std::stoi(attrs.substr(static_cast<std::size_t>((row - 1) * 161 + (col - 1) * 2), 2),
                   nullptr, 16);
}

// The names the list shows on rows 10 to 15, and the row of the selected one.
struct ListView {
  std::vector<std::string> names;
  int selectedRow = 0;
  bool operator==(const ListView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ListView& v) {
  out << "selected row " << v.selectedRow << ":";
  for (const std::string& n : v.names) out << " [" << n << "]";
  return out;
}

ListView ListOf(const std::string& txt, const std::string& attrs, int selectedAttr) {
  ListView view;
  for (int row = 10; row <= 15; ++row) {
    // A dump row is UTF-8: the frame's characters take three bytes each.
    std::vector<std::string> cells;
    for (char c : RowOf(txt, row)) {
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) cells.emplace_back();
      cells.back() += c;
    }
    std::string name;
    for (int col = 31; col <= 42; ++col) name += cells[static_cast<std::size_t>(col - 1)];
    name.erase(name.find_last_not_of(' ') + 1);
    view.names.push_back(name);
    if (AttrAt(attrs, row, 30) == selectedAttr) view.selectedRow = row;
  }
  return view;
}

// Templates in a folder of their own, and the picker run over them as the forms run runs it.
class FormPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.dataDir = dir.path() + "/";
    ctx.currentFile = kPlayer;
  }

  void Touch(const std::string& name) { dir.Write(name, "PLAIN FORM\r\n"); }

  // Nine templates and the entries that must stay out of the list.
  void WriteNineForms() {
    for (const char* name : {"PL2.FRM", "PL10.FRM", "PLA.FRM", "PLB.FRM", "PLC.FRM", "PLD.FRM",
                             "PLE.FRM", "PLF.FRM", "pl3.frm", ".PL4.FRM", "AD1.FRM", "PLX.TXT"}) {
      Touch(name);
    }
    fs::create_directory(dir / "PL5.FRM");
  }

  // ChooseFormFile's result with the data directory taken off, or "(waiting)" when the
  // script ran out with the list still up.
  std::string Choose(std::string_view script, bool pointerFollowsHand = false) {
    testing::Restart(run, ctx, files, script, pointerFollowsHand);
    Program& p = run->p;
    run->io.MouseReset();
    FillScreen(p.screen(), ctx.normalAttr);
    std::string chosen = "(not set)";
    try {
      ChooseFormFile(p, chosen);
    } catch (const ScriptEnded&) {
      return "(waiting)";
    }
    if (chosen.starts_with(ctx.dataDir)) return chosen.substr(ctx.dataDir.size());
    return chosen;
  }

  ListView List(std::string_view snapshot) const {
    return ListOf(run->backend.Txt(snapshot), run->backend.Attr(snapshot), ctx.menuSelectAttr);
  }

  TempDir dir;
  SuiteContext ctx;
  DataFiles files;
  std::unique_ptr<testing::TestProgram<testing::HarnessBackend>> run;
};

TEST_F(FormPickerTest, TheMatchingTemplatesAreListedInByteOrderInAFramedWindow) {
  WriteNineForms();
  EXPECT_EQ(Choose("Snap list Enter"), "PL10.FRM");
  // Byte order puts PL10 before PL2 and the lower-case name last; the dot-file, the
  // directory and the names of other patterns are not there.
  EXPECT_TRUE(testing::ScreenMatches(R"(








                            ╒[Forms]═══════╕
                            │ PL10.FRM     │
                            │ PL2.FRM      │
                            │ PLA.FRM      │
                            │ PLB.FRM      │
                            │ PLC.FRM      │
                            │ PLD.FRM      │
                            ╘══════════════╛









)",
                                     run->backend.Txt("list")));
  const std::string attrs = run->backend.Attr("list");
  EXPECT_EQ(AttrAt(attrs, 9, 29), ctx.menuAttr);
  EXPECT_EQ(AttrAt(attrs, 9, 31), MakeAttr(4, ctx.menuAttr >> 4)) << "the title";
  EXPECT_EQ(AttrAt(attrs, 12, 29), ctx.menuAttr);
  for (int col = 30; col <= 43; ++col) {
    EXPECT_EQ(AttrAt(attrs, 10, col), ctx.menuSelectAttr) << col;
    EXPECT_EQ(AttrAt(attrs, 11, col), ctx.promptAttr) << col;
  }
  EXPECT_EQ(Choose("End Snap end Enter"), "pl3.frm");
  EXPECT_EQ(List("end"),
            (ListView{{"PLB.FRM", "PLC.FRM", "PLD.FRM", "PLE.FRM", "PLF.FRM", "pl3.frm"}, 15}));
}

TEST_F(FormPickerTest, KeysMoveTheSelectionAndScrollTheWindow) {
  WriteNineForms();
  struct Case {
    const char* script;  // ends with the snapshot "at" before the key that leaves
    std::string result;
    ListView view;
  };
  const std::vector<std::string> first = {"PL10.FRM", "PL2.FRM", "PLA.FRM",
                                          "PLB.FRM",  "PLC.FRM", "PLD.FRM"};
  const std::vector<std::string> last = {"PLB.FRM", "PLC.FRM", "PLD.FRM",
                                         "PLE.FRM", "PLF.FRM", "pl3.frm"};
  const std::vector<std::string> second = {"PL2.FRM", "PLA.FRM", "PLB.FRM",
                                           "PLC.FRM", "PLD.FRM", "PLE.FRM"};
  const Case cases[] = {
      {"Down Snap at Enter", "PL2.FRM", {first, 11}},
      {"Ctrl-X Ctrl-X Snap at Enter", "PLA.FRM", {first, 12}},
      {"Down Up Snap at Enter", "PL10.FRM", {first, 10}},
      {"Down Ctrl-E Snap at Enter", "PL10.FRM", {first, 10}},
      {"Up Snap at Enter", "PL10.FRM", {first, 10}},
      // The seventh name scrolls the window on by one, and back up at its top line.
      {"Down Down Down Down Down Down Snap at Enter", "PLE.FRM", {second, 15}},
      {"Down Down Down Down Down Down Up Up Up Up Up Snap at Enter", "PL2.FRM", {second, 10}},
      {"Down Down Down Down Down Down Up Up Up Up Up Up Snap at Enter", "PL10.FRM", {first, 10}},
      {"End Down Snap at Enter", "pl3.frm", {last, 15}},
      {"Ctrl-P Ctrl-D Snap at Enter", "pl3.frm", {last, 15}},
      {"End Home Snap at Enter", "PL10.FRM", {first, 10}},
      {"End Ctrl-P Ctrl-Q Snap at Enter", "PL10.FRM", {first, 10}},
      {"Down Ctrl-P Down Snap at Enter", "PL2.FRM", {first, 11}},
      {"Down Ctrl-P \"Q\" Snap at Enter", "PL2.FRM", {first, 11}},
      // A page on can show only four more names: the window stops at the last one and the
      // selection keeps its line.
      {"PgDn Snap at Enter", "PLB.FRM", {last, 10}},
      {"Down Down Ctrl-C Snap at Enter", "PLD.FRM", {last, 12}},
      {"PgDn PgDn Snap at Enter", "PLB.FRM", {last, 10}},
      {"End PgUp Snap at Enter", "PLD.FRM", {first, 15}},
      {"Down PgDn Ctrl-R Snap at Enter", "PL2.FRM", {first, 11}},
      {"PgUp Snap at Enter", "PL10.FRM", {first, 10}},
      {"Down Snap at Esc", "ESC", {first, 11}},
      {"Down \"x\" F1 Del Snap at Enter", "PL2.FRM", {first, 11}},
      // With a mouse: the selection follows the pointer a line at a time, the left button
      // chooses, the right button leaves and the middle one does nothing.
      {"Mouse 14 35 Mouse 14 35 Snap at Click-Left", "PLA.FRM", {first, 12}},
      {"Mouse 3 35 Snap at Enter", "PL10.FRM", {first, 10}},
      {"Mouse 11 31 Snap at Click-Right", "ESC", {first, 11}},
      {"Down Snap at Click-Middle Enter", "PL2.FRM", {first, 11}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Choose(c.script), c.result) << c.script;
    EXPECT_EQ(List("at"), c.view) << c.script;
  }
}

TEST_F(FormPickerTest, ThePointerStandsOnTheSelectedLineAndTheScreenIsGivenBack) {
  WriteNineForms();
  // The middle button only gives the run a mouse.
  testing::Restart(run, ctx, files, "Snap before Down Down Snap at Click-Middle Enter");
  Program& p = run->p;
  run->io.MouseReset();
  Screen& screen = p.screen();
  for (int row = 1; row <= Screen::kRows; ++row) {
    PutText(screen, std::string(Screen::kCols, static_cast<char>('A' + row)), row, 1,
            static_cast<std::uint8_t>(row));
  }
  screen.cursor = CursorState{7, 9, true, 6, 7};
  const auto cells = screen.Cells();
  const int showCount = run->io.MouseSaveState().showCount;
  std::string chosen;
  ChooseFormFile(p, chosen);
  EXPECT_EQ(chosen, ctx.dataDir + "PLA.FRM");
  EXPECT_EQ(RowOf(run->backend.State("before"), 3), "mouse 10 31 shown");
  EXPECT_EQ(RowOf(run->backend.State("at"), 3), "mouse 12 31 shown");
  EXPECT_TRUE(screen.Cells() == cells);
  EXPECT_EQ(screen.cursor, (CursorState{7, 9, true, 6, 7}));
  EXPECT_EQ(run->io.MouseSaveState().showCount, showCount);
}

// A real terminal's pointer: the highlight goes to the name under it, and a left click
// chooses only a name.
TEST_F(FormPickerTest, ARealPointerChoosesTheNameUnderIt) {
  WriteNineForms();
  // PL10, PL2, PLA, PLB, PLC and PLD on rows 10 to 15, columns 30 to 43.
  struct Case {
    const char* script;
    const char* chosen;
  };
  const Case cases[] = {
      {"Mouse 12 35 Click-Left", "PLA.FRM"},
      {"Mouse 15 31 Mouse 11 43 Click-Left", "PL2.FRM"},
      {"Mouse 12 50 Click-Left Mouse 13 30 Click-Left", "PLB.FRM"},
      {"Mouse 12 35 Down Enter", "PLB.FRM"},  // a resting pointer leaves the keyboard alone
      {"Mouse 5 5 Click-Right", "ESC"},
  };
  for (const Case& c : cases) EXPECT_EQ(Choose(c.script, true), c.chosen) << c.script;
}

TEST_F(FormPickerTest, WithOneNameEveryKeyLeavesItSelected) {
  Touch("PL1.FRM");
  const std::string everyKey =
      "Up Down PgUp PgDn Home End Ctrl-E Ctrl-X Ctrl-R Ctrl-C Ctrl-P Ctrl-Q Ctrl-P Ctrl-D ";
  EXPECT_EQ(Choose(everyKey + "Snap at Enter"), "PL1.FRM");
  EXPECT_EQ(List("at"), (ListView{{"PL1.FRM", "", "", "", "", ""}, 10}));
  // The lines after the last name are blanks in the colours of the list.
  const std::string attrs = run->backend.Attr("at");
  EXPECT_EQ(RowOf(run->backend.Txt("at"), 15).substr(28, 20), "│              │");
  EXPECT_EQ(AttrAt(attrs, 15, 30), ctx.promptAttr);
  EXPECT_EQ(AttrAt(attrs, 15, 43), ctx.promptAttr);
}

TEST_F(FormPickerTest, EachFileHasItsOwnPatternMatchedWithoutRegardToCase) {
  for (const char* name : {"ad2.frm", "AD1.FRM", "SP1.FRM", "Sp0.Frm", "PL1.FRM", "PLAYER.DAT"}) {
    Touch(name);
  }
  struct Case {
    int file;
    std::vector<std::string> names;
    std::string second;  // what Down and Enter choose
  };
  const Case cases[] = {
      {kAdults, {"AD1.FRM", "ad2.frm", "", "", "", ""}, "ad2.frm"},
      {kPlayer, {"PL1.FRM", "", "", "", "", ""}, "PL1.FRM"},
      {kSponsors, {"SP1.FRM", "Sp0.Frm", "", "", "", ""}, "Sp0.Frm"},
  };
  for (const Case& c : cases) {
    ctx.currentFile = c.file;
    EXPECT_EQ(Choose("Snap at Down Enter"), c.second) << c.file;
    EXPECT_EQ(List("at").names, c.names) << c.file;
  }
}

TEST_F(FormPickerTest, WithoutTemplatesTheOperatorIsToldToInstallThem) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
  };
  const Case cases[] = {
      {"an empty folder", [] {}},
      {"only entries that are never listed",
       [this] {
         Touch(".PL4.FRM");
         Touch("AD1.FRM");
         Touch("PL1.TXT");
         fs::create_directory(dir / "PL5.FRM");
       }},
      {"a data folder that is not there", [this] { ctx.dataDir = dir / "gone/"; }},
  };
  for (const Case& c : cases) {
    c.setUp();
    EXPECT_EQ(Choose("Snap message Enter"), "") << c.what;
    EXPECT_NE(RowOf(run->backend.Txt("message"), 23)
                  .find("NO FORMS EXIST - See MAIN MENU - SETUP, Install forms Function"),
              std::string::npos)
        << c.what;
    // The message took the one key the script gives; nothing else waited.
    EXPECT_FALSE(run->backend.HasSnapshot("final")) << c.what;
  }
}

TEST_F(FormPickerTest, MoreThanAThousandTemplatesListTheFirstThousand) {
  for (int i = 0; i <= 1000; ++i) {
    std::string number = std::to_string(i);
    Touch("PL" + std::string(4 - number.size(), '0') + number + ".FRM");
  }
  EXPECT_EQ(Choose("Snap warning Enter End Snap at Enter"), "PL0999.FRM");
  EXPECT_NE(RowOf(run->backend.Txt("warning"), 23)
                .find("MORE THAN 1000 FORMS - ONLY THE FIRST 1000 ARE LISTED"),
            std::string::npos);
  EXPECT_EQ(List("at"), (ListView{{"PL0994.FRM", "PL0995.FRM", "PL0996.FRM", "PL0997.FRM",
                                   "PL0998.FRM", "PL0999.FRM"},
                                  15}));
}

// A plain template prints its lines as they stand, each ended by CR LF.
constexpr std::string_view kPlainForm = "REGISTRATION CARD\r\n\r\nSigned: ______________\r\n";
constexpr int kPlainFormLines = 3;

// A screen row as code page 437 bytes, trailing blanks cut.
std::string RowText(const Screen& s, int row) {
  std::string text;
  for (int c = 1; c <= Screen::kCols; ++c) text += static_cast<char>(s.At(row, c).ch);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Keeps the screen of every wait, and lets a test act at a wait.
class FormsBackend : public HeadlessBackend {
 public:
  explicit FormsBackend(std::string_view script) : HeadlessBackend(ParseKeyScript(script)) {}

  bool Wait(int timeoutMs, std::vector<InputEvent>& events) override {
    screens.push_back(LastScreen());
    if (atWait) atWait(RowText(LastScreen(), 6));
    return HeadlessBackend::Wait(timeoutMs, events);
  }

  std::vector<Screen> screens;
  std::function<void(const std::string& rowSix)> atWait;
};

class FormsRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GenerateLeague(league.path(), LeagueOptions{.players = 5, .adults = 4, .sponsors = 2});
    ctx = LoadSuiteContext(league / "SUITE.TOML");
    ctx.printerDevice = league / "lpt1.out";
    ctx.printerLabel = "LPT1";
    ctx.reportDate = "05/01/26";
    ctx.screenFg = 7;
    ctx.screenBg = 1;
    for (const char* name : {"PL1.FRM", "AD1.FRM", "SP1.FRM"}) fs::remove(ctx.dataDir + name);
    WriteTemplate("PL1.FRM", kPlainForm);
    files = DataFiles::Open(ctx);
  }

  // Runs the forms run as the main menu starts it for `file`. Returns true when the run
  // was abandoned to the main loop; a script that runs out is a failure.
  bool Run(std::string_view script, int file, int withData,
           std::function<void(const std::string&)> atWait = {}) {
    testing::Restart(run, ctx, files, script);
    run->backend.atWait = std::move(atWait);

    Program& p = run->p;
    p.indexDir = ctx.dataDir;
    ctx.currentFile = file;
    p.currentChannel = file + 1;
    p.nameOrder = nameOrder;
    run->io.MouseReset();
    fs::remove(ctx.printerDevice);
    bool abandoned = false;
    try {
      // The counts and the stored index orders, as the program starts with them.
      EXPECT_EQ(LoadMaster(p, ctx.dataDir + ctx.masterFile).code, 0);
      // The entry of the file's menu, with the steps that come before the run.
      p.mainChoice = file == kPlayer ? 1 : file == kAdults ? 2 : 3;
      const int withDataEntry = file == kPlayer ? 11 : file == kAdults ? 8 : 4;
      p.subChoice = withData == 1 ? withDataEntry : withDataEntry + 1;
      Dispatch(p);
    } catch (const Abandon&) {
      abandoned = true;
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the run waited for more than the script gives: " << script;
    }
    EXPECT_FALSE(p.reportChannel.IsOpen()) << script;
    nameOrder = p.nameOrder;
    return abandoned;
  }

  void WriteTemplate(const std::string& name, std::string_view text) const {
    league.Write(fs::relative(ctx.dataDir + name, league.path()).string(), text);
  }

  std::string Printed() const { return ReadFileText(ctx.printerDevice); }
  std::string Form(std::string_view body = kPlainForm) const {
    return ctx.printerInit + ctx.printerNormal + std::string(body);
  }
  std::string Forms(int n) const {
    std::string all;
    for (int i = 0; i < n; ++i) all += Form();
    return all;
  }

  TempDir league;
  SuiteContext ctx;
  DataFiles files;
  int nameOrder = 0;
  std::unique_ptr<testing::TestProgram<FormsBackend>> run;
};

TEST_F(FormsRunTest, TheBlankFormsCountIsReadAsANumberFromItsStart) {
  struct Case {
    const char* answer;  // the keys before the Enter that takes the count
    int forms;
  };
  const Case cases[] = {
      {"", 1}, {"\"00\"", 0}, {"\"x\"", 0}, {"\"03\"", 3}, {"Ctrl-Y", 0}, {"\"-1\"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Run(std::string(c.answer) + " Enter Enter \"1\"", kPlayer, 0)) << c.answer;
    // The output is opened and closed even when no form is to be printed.
    EXPECT_TRUE(fs::exists(ctx.printerDevice)) << c.answer;
    EXPECT_EQ(Printed(), Forms(c.forms)) << c.answer;
  }
  // The question over a cleared work area, the answer field offered as "01".
  const Screen& asked = run->backend.screens.front();
  EXPECT_EQ(RowText(asked, 10), "         Enter number of BLANK forms to print: 01");
  for (int row = 4; row <= 25; ++row) {
    if (row == 10) continue;
    EXPECT_EQ(RowText(asked, row), "") << row;
  }
}

TEST_F(FormsRunTest, EscAtTheCountOrInTheListEndsTheRunBeforeTheOutputIsOpened) {
  for (const char* script : {"Esc", "Enter Esc", "Enter Click-Right"}) {
    EXPECT_TRUE(Run(script, kPlayer, 0)) << script;
    EXPECT_FALSE(fs::exists(ctx.printerDevice)) << script;
  }
  fs::remove(ctx.dataDir + "PL1.FRM");
  EXPECT_TRUE(Run("Enter Enter", kPlayer, 0)) << "the no-forms message takes the second key";
  EXPECT_FALSE(fs::exists(ctx.printerDevice));
}

TEST_F(FormsRunTest, EachSelectedRecordGetsAFormAndBlankFormsGetUnderscores) {
  // The name of the record: the one reference the forms run has a say in, through the
  // record it reads and the name option it asks.
  WriteTemplate("PL2.FRM", "PLAYER CARD\r\nPlayer: \\00\r\n");
  WriteTemplate("AD1.FRM", "VOLUNTEER SHEET\r\nName: >00\r\n");
  WriteTemplate("SP1.FRM", "SPONSOR INVOICE\r\nTo: <00\r\n");
  struct Case {
    const char* what;
    int file;
    int withData;
    const char* steps;  // the keys of the steps before the template list
    const char* pick;   // the keys that choose the template
    int forms;
    std::string heading;
    std::string label;
    int nameOrderAfter;  // the run starts with 7
  };
  // Every record tagged; players and adults: the first order, no zip order, and the name
  // option; sponsors have neither.
  const Case cases[] = {
      {"players, names swapped", kPlayer, 1, "Enter Alt-F10 F9 Enter Down Enter", "Down Enter", 5,
       "PLAYER CARD", "Player: ", 1},
      {"adults, names as stored", kAdults, 1, "Enter Alt-F10 F9 Enter Enter", "Enter", 4,
       "VOLUNTEER SHEET", "Name: ", 0},
      {"sponsors keep the last name option", kSponsors, 1, "Alt-F10 F9", "Enter", 2,
       "SPONSOR INVOICE", "To: ", 7},
      {"blank player forms", kPlayer, 0, "\"02\" Enter", "Down Enter", 2, "PLAYER CARD",
       "Player: ", 7},
  };
  for (const Case& c : cases) {
    nameOrder = 7;
    EXPECT_FALSE(Run(std::string(c.steps) + " " + c.pick + " \"1\"", c.file, c.withData)) << c.what;
    EXPECT_EQ(nameOrder, c.nameOrderAfter) << c.what;
    const auto width = static_cast<std::size_t>(
        ctx.dictionary.files[static_cast<std::size_t>(c.file)].fields[0].formWidth);
    std::string expected;
    for (int i = 1; i <= c.forms; ++i) {
      std::string name(width, '_');
      if (c.withData == 1) {
        files.ReadRecord(c.file + 1, c.file, run->p.selectedRecords[static_cast<std::size_t>(i)]);
        name = files.values(c.file).fieldText[0];
        if (c.nameOrderAfter == 1) SwapName(name);
        name.resize(std::min(name.size(), width));
      }
      std::string line = c.label + name;
      line.erase(line.find_last_not_of(' ') + 1);
      expected += Form(c.heading + "\r\n" + line + "\r\n");
    }
    if (c.withData == 1) {
      EXPECT_EQ(run->p.selectedCount, c.forms) << c.what;
    }
    EXPECT_EQ(Printed(), expected) << c.what;
  }
}

TEST_F(FormsRunTest, LeavingAStepBeforeTheListEndsTheRun) {
  // Leaving the order menu is reported as a sort error, which waits for a key.
  for (const char* script : {"Esc Enter", "Enter Esc", "Enter Alt-F10 F9 Esc",
                             "Enter Alt-F10 F9 Enter Esc", "Alt-F10 F9 Esc"}) {
    ctx.currentFile = std::string_view(script).starts_with("Alt") ? kSponsors : kPlayer;
    EXPECT_TRUE(Run(script, ctx.currentFile, 1)) << script;
    EXPECT_FALSE(fs::exists(ctx.printerDevice)) << script;
  }
}

TEST_F(FormsRunTest, TheScreenCountsTheFormsWhileTheyPrint) {
  // A pause before the second form shows where the run is.
  EXPECT_FALSE(
      Run("\"03\" Enter Enter Polls " + std::to_string(kPlainFormLines + 1) + " F2 \"1\" Enter",
          kPlayer, 0));
  ASSERT_FALSE(run->backend.screens.empty());
  EXPECT_EQ(RowText(run->backend.screens.back(), 6), "   Printing Form 2  of 3");
  EXPECT_EQ(Printed(), Forms(3));
}

TEST_F(FormsRunTest, AStopEndsTheRunBetweenOrInsideForms) {
  struct Case {
    const char* what;
    int pollsBefore;  // polls that find nothing before the one that finds Esc
    std::string printed;
  };
  const std::string terminated = "Printing Terminated ..." + ctx.pageEject;
  // Each form polls once before it starts and once before each of its lines.
  const Case cases[] = {
      {"before the first form", 0, terminated},
      {"between the first and the second form", kPlainFormLines + 1, Form() + terminated},
      {"at the first line of the second form", kPlainFormLines + 2, Form() + Form("") + terminated},
      {"at the second line of the second form", kPlainFormLines + 3,
       Form() + Form("REGISTRATION CARD\r\n") + terminated},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(
        Run("\"03\" Enter Enter Polls " + std::to_string(c.pollsBefore) + " Esc \"1\"", kPlayer, 0))
        << c.what;
    EXPECT_EQ(Printed(), c.printed) << c.what;
  }
}

TEST_F(FormsRunTest, ATemplateRemovedAfterItWasChosenPrintsNothingAndTheRunGoesOn) {
  // Paused before the second form the template goes away, paused before the third it is
  // back.
  const auto atWait = [this](const std::string& rowSix) {
    if (rowSix.ends_with("Printing Form 2  of 3")) fs::remove(ctx.dataDir + "PL1.FRM");
    if (rowSix.ends_with("Printing Form 3  of 3")) WriteTemplate("PL1.FRM", kPlainForm);
  };
  EXPECT_FALSE(Run("\"03\" Enter Enter Polls " + std::to_string(kPlainFormLines + 1) +
                       " F2 \"1\" Polls 0 F2 Enter Enter",
                   kPlayer, 0, atWait));
  EXPECT_EQ(Printed(), Form() + Form());
  EXPECT_EQ(RowText(run->backend.screens.back(), 6), "   Printing Form 3  of 3");
}

}  // namespace
}  // namespace vevuz1
