// The screen report viewer on spool files, driven by key scripts on the headless backend.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "output/show_report_file.h"
#include "platform/dos_files.h"
#include "platform/screen_ops.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/shown_message.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

using testing::HarnessBackend;
using testing::ScreenMatches;

// Drives ShowReportFile with scripted keys on the headless backend and compares the screens it
// leaves with expected text, colours and indicators. Each test builds a spool text and a key
// script and hands both to the fixture's Run, which writes the spool, opens it, runs the viewer
// and returns the last presented screen, the screen model and the event names. A script that runs
// out while something still waits ends the run by an exception, which Run turns into a flag; that
// is how an open viewer is told from one that has left. Memory limits are set in the shared
// context before Run, because Run starts a fresh program on it each time.
constexpr std::uint8_t kTextAttr = 0x70;   // 0 on 7
constexpr std::uint8_t kFrameAttr = 0x7E;  // 14 on 7

// Counts newlines from the top, so row is 1-based and must be a row the screen has. The result is
// the screen's text form, in which a frame character takes several bytes: compare whole rows with
// it, and use Cells where a column position matters.
std::string Row(const Screen& s, int row) {
  const std::string text = ScreenText(s);
  std::size_t start = 0;
  for (int r = 1; r < row; ++r) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

// The cells of a row from col1 to col2 as code page 437 bytes.
std::string Cells(const Screen& s, int row, int col1, int col2) {
  // One byte per cell and both ends included, so an index into the result is a column offset:
  // columns 61 to 80 give 20 bytes, and byte 0 is column 61.
  std::string out;
  for (int c = col1; c <= col2; ++c) out += static_cast<char>(s.At(row, c).ch);
  return out;
}

// Line n of a 132-column report: ten-column fields "nnn.ccc" naming the line and the
// field's first column, so every line and every horizontal position shows differently.
std::string WideLine(int n) {
  std::string line;
  for (int c = 1; c <= 132; c += 10) {
    char field[16];
    std::snprintf(field, sizeof field, "%03d.%03d   ", n % 1000, c);
    line += field;
  }
  line.resize(132);
  // The markers replace the first and last characters, so a test can see that column 1 or column
  // 132 itself is in view.
  line.front() = '<';
  line.back() = '>';
  return line;
}

std::string WideReport(int lines) {
  std::string spool;
  // Numbers start at 1, like the topLine the tests expect, so WideLine(n) is what the viewer must
  // show for report line n.
  for (int n = 1; n <= lines; ++n) spool += WideLine(n) + "\r\n";
  return spool;
}

// Keeps what was presented apart from the model. After a viewer has left, the two can differ:
// shown may still hold a message while after already has the screen given back.
struct ViewerRun {
  bool ended = false;  // the script ran out while the viewer or a message waited
  Screen shown;        // what was presented last
  Screen after;        // the screen model when ShowReportFile was done
  std::vector<std::string> events;
};

class ReportViewerTest : public ::testing::Test {
 protected:
  // Runs ShowReportFile on a spool file holding `spool` (no file when spool is nullptr).
  ViewerRun Run(const std::string* spool, std::string_view script,
                const std::function<void(Screen&)>& before = {}) {
    // Starts a new program in run_ on each call, so a test can run several scripts in a loop and
    // change ctx between them.
    testing::TestProgram<HarnessBackend>& program = testing::Restart(run_, ctx, files, script);
    // Without a spool the path is merely formed and nothing is written, so the open below finds no
    // file.
    const std::string path =
        spool ? program.backend.dir.Write("JUNK.$$$", *spool) : program.backend.dir / "JUNK.$$$";
    Program& p = program.p;
    program.io.MouseReset();
    // Painting comes before the viewer opens, so what the test paints is what lies under the
    // window.
    if (before) before(p.screen());
    ViewerRun run;
    FileHandle file;
    // The result is left unchecked on purpose of the missing-file case: the handle goes on to
    // ShowReportFile as it is, and the message has to come from there.
    FileOpen(path, 0, 0, file);
    try {
      // The handle is moved, so the file belongs to ShowReportFile from here on.
      ShowReportFile(p, std::move(file));
    } catch (const ScriptEnded&) {
      // Running out of keys is an expected end, not a failure; each test asserts which of the two
      // ends it wants.
      run.ended = true;
    }
    run.shown = program.backend.LastScreen();
    run.after = p.screen();
    // An event reads as a prefix, a blank and a name; the part after the first blank is kept. An
    // event without a blank stays whole, since npos + 1 is 0.
    for (const std::string& e : program.backend.Events())
      run.events.push_back(e.substr(e.find(' ') + 1));
    return run;
  }
  ViewerRun Run(const std::string& spool, std::string_view script,
                const std::function<void(Screen&)>& before = {}) {
    return Run(&spool, script, before);
  }
  // Gives access to the snapshots of the latest Run. run_ is null until the first Run, so call
  // that first.
  HarnessBackend& harness() { return run_->backend; }

  SuiteContext ctx;
  DataFiles files;
  // Declared last and therefore destroyed first, while the ctx and files it was built on still
  // exist.
  std::unique_ptr<testing::TestProgram<HarnessBackend>> run_;
};

TEST_F(ReportViewerTest, AShortReportFillsTheRestOfTheWindowWithEmptyRows) {
  // With an empty script the viewer's first wait ends the run, so the picture is the opening
  // screen. Window rows 5 to 23 make 19 lines, and 19 * 100 / 3 gives the 633%.
  const ViewerRun run = Run("FIRST LINE\r\nSECOND LINE\r\nTHIRD LINE\r\n", "");
  ASSERT_TRUE(run.ended);
  // 3 lines: the last window row is line 19, 633% of the report.
  EXPECT_TRUE(ScreenMatches(R"(



╔[ Screen Report ]═════════════════════════════════════════════════════════════╗
║ FIRST LINE                                                                   ║
║ SECOND LINE                                                                  ║
║ THIRD LINE                                                                   ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
  Keys: ←↑↓→  PgUp/PgDn   Home/End   ^Home/^End  Exit = Esc   633%   L19    C78
)",
                            ScreenText(run.shown)));
  // Opposite corners of the inner area, both blank margin cells: the text colour must cover the
  // margins and the empty rows too, not just the letters.
  EXPECT_EQ(run.shown.At(5, 2).attr, kTextAttr);
  EXPECT_EQ(run.shown.At(23, 79).attr, kTextAttr);
  // Row and column pairs: frame edges and a title letter, then the key line with the first cell of
  // the percentage (61), the L (70) and the C (77).
  const int framed[][2] = {{4, 1},  {4, 5},   {14, 80}, {24, 40},
                           {25, 1}, {25, 61}, {25, 70}, {25, 77}};
  for (const auto& [row, col] : framed) {
    EXPECT_EQ(run.shown.At(row, col).attr, kFrameAttr) << "row " << row << ", column " << col;
  }
  EXPECT_FALSE(run.shown.cursor.visible);
}

TEST_F(ReportViewerTest, AStoppedReportEndsWithTheEmptyLineAndTheBand) {
  // The last line has no line end, just a form feed. It still counts as a line, followed by an
  // empty one and the band: five lines, hence 19 * 100 / 5 = 380% below.
  const ViewerRun run = Run("R1\r\nR2\r\nPrinting Terminated ...\f", "");
  ASSERT_TRUE(run.ended);
  // The margin blank, 23 characters of text and 54 blanks fill the 78 columns between the frame
  // edges.
  EXPECT_EQ(Row(run.shown, 7), "║ Printing Terminated ..." + std::string(54, ' ') + "║");
  EXPECT_EQ(Row(run.shown, 8), "║" + std::string(78, ' ') + "║");
  // The band of an 80-column line, its first 76 columns in view.
  const std::string block(1, static_cast<char>(178));
  // 32 blocks, 13 characters of text and 31 blocks are the 76 columns that the window shows,
  // screen columns 3 to 78.
  std::string band;
  for (int i = 0; i < 32; ++i) band += block;
  band += " Top of Form ";
  for (int i = 0; i < 31; ++i) band += block;
  EXPECT_EQ(Cells(run.shown, 9, 3, 78), band);
  EXPECT_EQ(Row(run.shown, 10), "║" + std::string(78, ' ') + "║");
  EXPECT_EQ(Cells(run.shown, 25, 61, 80), "  380%   L19    C78 ");
}

TEST_F(ReportViewerTest, AWideReportScrollsToItsLastColumns) {
  // Each Right moves five columns, so eleven reach column 56 (1 + 11 * 5). The twelfth would go to
  // 61 and shows that the window is held.
  const std::string right12 =
      "Right Right Right Right Right Right Right Right Right Right Right Right";
  // Snap stores the screen under a name that Txt reads back later, so one script yields a picture
  // after the Rights, after End and after one more Right.
  ViewerRun run = Run(WideReport(30), right12 + " Snap right End Snap end Right Snap end-right");
  ASSERT_TRUE(run.ended);
  const std::string line = WideLine(1);

  // Right stops with columns 56 to 131 in view.
  const std::string right = harness().Txt("right");
  ASSERT_FALSE(right.empty());
  // substr counts from 0, so 55 is column 56. The C indicator is the left column plus 77: 133
  // here, 134 after End.
  EXPECT_NE(right.find("║ " + line.substr(55, 76) + " ║"), std::string::npos) << right;
  EXPECT_NE(right.find("C133"), std::string::npos);
  // End shows columns 57 to 132, the line's last column at the window's edge; Right has
  // nothing more to show there.
  for (const char* snap : {"end", "end-right"}) {
    SCOPED_TRACE(snap);
    const std::string end = harness().Txt(snap);
    EXPECT_NE(end.find("║ " + line.substr(56, 76) + " ║"), std::string::npos) << end;
    EXPECT_NE(end.find("C134"), std::string::npos);
  }
  // Screen column 78 is the window's 76th column; with column 57 at the left it shows column 132,
  // where WideLine puts its end marker.
  EXPECT_EQ(Cells(run.shown, 5, 78, 78), ">");
}

// One key script and the window position it must lead to. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct KeyCase {
  const char* name;
  std::string keys;
  int topLine;
  int leftColumn;
};

// GoogleTest finds this by argument-dependent lookup and prints the key script for a failing case
// instead of the object's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << "keys \"" << c.keys << "\"";
}

class ReportViewerKeys : public ReportViewerTest, public ::testing::WithParamInterface<KeyCase> {};

// A 100-line, 132-column report: the window shows lines topLine to topLine + 18 and
// columns leftColumn to leftColumn + 75.
TEST_P(ReportViewerKeys, MoveTheWindowOverTheReport) {
  const KeyCase& c = GetParam();
  const ViewerRun run = Run(WideReport(100), c.keys);
  ASSERT_TRUE(run.ended) << "the viewer left";
  for (int k = 1; k <= 19; ++k) {
    SCOPED_TRACE("window row " + std::to_string(k));
    // Window row k lies on screen row 4 + k. Because each field names its line and column, a
    // window off by one in either direction fails here.
    EXPECT_EQ(Cells(run.shown, 4 + k, 3, 78),
              WideLine(c.topLine + k - 1).substr(static_cast<std::size_t>(c.leftColumn - 1), 76));
  }
  // The indicators describe the last window row. The report has 100 lines, so the percentage
  // equals the line number: topLine 82 gives 100% and L100.
  const int last = c.topLine + 18;
  char indicators[64];
  std::snprintf(indicators, sizeof indicators, "%5d%%   L%-5d C%-3d", last, last,
                c.leftColumn + 77);
  EXPECT_EQ(Cells(run.shown, 25, 61, 80), indicators);
}

// PgDn moves 19 lines: 1, 20, 39, 58, 77. The next would be 96, past the last full window at 82
// (100 - 18), so it lands on 82. Sideways a step is five columns. End goes to 57, where column 132
// is at the edge, but Right stops at 56, so End, Left, Right gives 57, 52, 56 and not 57 again.
// The Ctrl letters must act exactly like the arrow and page keys.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, ReportViewerKeys,
    ::testing::Values(
        KeyCase{"Start", "", 1, 1}, KeyCase{"Down", "Down", 2, 1},
        KeyCase{"CtrlX", "Ctrl-X Ctrl-X", 3, 1}, KeyCase{"UpAtTheTop", "Up", 1, 1},
        KeyCase{"DownUp", "Down Down Up", 2, 1}, KeyCase{"CtrlE", "Down Down Ctrl-E", 2, 1},
        KeyCase{"PgDn", "PgDn", 20, 1}, KeyCase{"CtrlC", "Ctrl-C Ctrl-C", 39, 1},
        KeyCase{"PgDnWhileAWholePageFollows", "PgDn PgDn PgDn PgDn", 77, 1},
        KeyCase{"PgDnNearTheEndGoesToTheEnd", "PgDn PgDn PgDn PgDn PgDn", 82, 1},
        KeyCase{"PgUp", "PgDn PgDn PgUp", 20, 1},
        KeyCase{"PgUpNearTheTopGoesToTheTop", "Down Down Down Down Down PgUp", 1, 1},
        KeyCase{"CtrlR", "Ctrl-End Ctrl-R", 63, 1}, KeyCase{"CtrlEnd", "Ctrl-End", 82, 1},
        KeyCase{"DownAtTheEnd", "Ctrl-End Down", 82, 1},
        KeyCase{"CtrlHome", "PgDn Down Ctrl-Home", 1, 1}, KeyCase{"Right", "Right", 1, 6},
        KeyCase{"CtrlD", "Ctrl-D Ctrl-D", 1, 11}, KeyCase{"LeftAtTheFirstColumn", "Left", 1, 1},
        KeyCase{"Left", "Right Right Left", 1, 6}, KeyCase{"CtrlS", "Ctrl-D Ctrl-S", 1, 1},
        KeyCase{"LeftAfterEndStopsAtTheFirstColumn",
                "End Left Left Left Left Left Left Left Left "
                "Left Left Left Left",
                1, 1},
        KeyCase{"End", "Down End", 2, 57}, KeyCase{"Home", "End Home", 1, 1},
        KeyCase{"LeftAfterEnd", "End Left", 1, 52},
        KeyCase{"RightIsHeldAtTheLastFullView", "End Left Right", 1, 56},
        KeyCase{"OtherInputIsIgnored", "Down \"x\" Enter Tab F1 Ins Click-Left Click-Middle", 2,
                1}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(ReportViewerTest, LeavingGivesBackTheScreenUnderTheWindowButNotTheKeyLine) {
  // Each row gets its own letter, 'b' on row 1 to 'z' on row 25, so a row restored to the wrong
  // place shows.
  const auto paint = [](Screen& s) {
    for (int row = 1; row <= Screen::kRows; ++row)
      PutText(s, std::string(80, static_cast<char>('a' + row)), row, 1, 0x1E);
  };
  Screen original;
  paint(original);
  for (const char* leave : {"Esc", "Click-Right"}) {
    SCOPED_TRACE(leave);
    const ViewerRun run = Run(WideReport(40), std::string("Down ") + leave, paint);
    ASSERT_FALSE(run.ended) << "the viewer did not leave";
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(Row(run.after, row), Row(original, row));
    EXPECT_EQ(Cells(run.after, 25, 1, 8), "  Keys: ");
    EXPECT_EQ(Cells(run.after, 25, 61, 80), "   50%   L20    C78 ");
  }
}

TEST_F(ReportViewerTest, TheMemoryCheckCountsTheReserveAndTheWidestLine) {
  // 3 lines and the end: 4 lines reserved, 6 with the two spare ones, 80 columns each.
  const std::string narrow = "A\r\nB\r\nC\r\n";
  // One line and the end: 2 reserved, 4 in all, as wide as the line.
  const std::string wide = std::string(132, 'W') + "\r\n";
  struct Case {
    const std::string* spool;
    std::int64_t memory;
    bool shown;
  };
  // Each pair is one byte apart around the exact need, 6 * 80 = 480 and 4 * 132 = 528, so the
  // limit itself must still be enough.
  for (const Case& c : {Case{&narrow, 480, true}, Case{&narrow, 479, false}, Case{&wide, 528, true},
                        Case{&wide, 527, false}}) {
    SCOPED_TRACE(std::to_string(c.spool->size()) + " bytes in " + std::to_string(c.memory));
    ctx.memoryBytes = c.memory;
    const ViewerRun run = Run(*c.spool, "");
    // True in both outcomes, since with no keys either the viewer or the message is left waiting;
    // the frame title on row 4 tells which.
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(Row(run.shown, 4).find("[ Screen Report ]") != std::string::npos, c.shown);
    EXPECT_EQ(testing::ShownMessage(run.shown),
              c.shown ? "" : " REPORT IS LARGER THAN AVAILABLE MEMORY; CAN NOT DISPLAY");
  }
}

TEST_F(ReportViewerTest, FailuresAreOneMessageAndNoViewer) {
  const std::string empty;
  const std::string report = "A\r\n";
  struct Case {
    const char* what;
    const std::string* spool;  // nullptr: no spool file
    std::int64_t memory;
    std::string message;
  };
  // The first two cases get ample memory, so that the memory check cannot be the cause of their
  // message.
  for (const Case& c :
       {Case{"missing file", nullptr, 8388608, " COULD NOT OPEN TEMPORARY ON DISK FILE"},
        Case{"empty file", &empty, 8388608, " TEMPORARY PRINT FILE IS EMPTY"},
        Case{"memory too small", &report, 100,
             " REPORT IS LARGER THAN AVAILABLE MEMORY; CAN NOT DISPLAY"}}) {
    SCOPED_TRACE(c.what);
    ctx.memoryBytes = c.memory;
    // The one Enter answers the message. The viewer ignores Enter, so had it opened instead, the
    // script would run out and ended would be true.
    const ViewerRun run = Run(c.spool, "Enter");
    ASSERT_FALSE(run.ended) << "the message took its key and ShowReportFile returned";
    EXPECT_EQ(testing::ShownMessage(run.shown), c.message);
    // Comparing the whole list also proves that there was a single beep, and so no second message.
    EXPECT_EQ(run.events, std::vector<std::string>{"error-beep"});
    EXPECT_EQ(Row(run.after, 4), std::string(80, ' ')) << "the screen is given back";
  }
}

TEST_F(ReportViewerTest, AFileThatCannotBeReadIsALoadError) {
  // Reading from the start of the process's own memory fails with an I/O error, on
  // every try: the measuring pass must stop at the first one.
  FileHandle mem;
  if (FileOpen("/proc/self/mem", 0, 0, mem) != 0) GTEST_SKIP() << "no /proc/self/mem";
  // Run can open just its own spool file, so the program is built by hand here. The script has one
  // key for one message; a second wait would throw ScriptEnded out of the test and fail it.
  testing::TestProgram<HarnessBackend> run(ctx, files, "Enter");
  ShowReportFile(run.p, std::move(mem));
  EXPECT_EQ(testing::ShownMessage(run.backend.LastScreen()), " ERROR IN FILE LOAD");
}

}  // namespace
}  // namespace vevuz1
