// A report's way out: the output options, the printer and the spool file for the screen,
// pausing and stopping, and the clean-up after failures. A stand-in list report built on
// the report skeleton runs on a generated league, followed by the main menu pass that
// comes after every report.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "league/league_generator.h"
#include "output/report_channel.h"
#include "output/report_page.h"
#include "output/route_report.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/run_time_error.h"
#include "platform/screen_ops.h"
#include "shell/error_trap.h"
#include "shell/main_loop.h"
#include "shell/program.h"
#include "support/command_group.h"
#include "support/harness.h"
#include "support/league_guard.h"
#include "support/nameless_files.h"
#include "support/null_backend.h"
#include "support/shown_message.h"
#include "support/temp_dir.h"
#include "support/test_program.h"
#include "support/watching_backend.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;

using testing::WaitView;
using testing::WatchingBackend;

std::string Row(const Screen& s, int row) {
  std::string text;
  for (int c = 1; c <= Screen::kCols; ++c) text += static_cast<char>(s.At(row, c).ch);
  return text;
}

bool ShowsOutputOptions(const Screen& s) {
  return Row(s, 9).find("******** OUTPUT OPTIONS *********") != std::string::npos &&
         Row(s, 10).substr(19, 20) == "1. Output to Printer" &&
         Row(s, 11).substr(19, 20) == "2. Output to Screen ";
}

bool ShowsViewer(const Screen& s) {
  return Row(s, 4).find(" Screen Report ") != std::string::npos;
}

bool ShowsMainMenu(const Screen& s) {
  return Row(s, 2).find("Player  Adult  Sponsors  Quit") != std::string::npos;
}

// The viewer's text rows, trailing blanks cut.
std::vector<std::string> ViewerLines(const Screen& s) {
  std::vector<std::string> lines;
  for (int row = 5; row <= 23; ++row) {
    std::string text = Row(s, row).substr(2, 76);
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(text);
  }
  return lines;
}

constexpr int kRecords = 5;

class ReportOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GenerateLeague(league.path(), LeagueOptions{.players = 20, .adults = 4, .sponsors = 2});
    ctx = LoadSuiteContext(league / "SUITE.TOML");
    files = DataFiles::Open(ctx);
    ctx.printerDevice = league / "lpt1.out";
    ctx.printerLabel = "LPT1";
    ctx.reportDate = "05/01/26";
    ctx.pageLength = 66;
    ctx.currentFile = kPlayer;
    spoolPath = ctx.programDir + "JUNK.$$$";
    for (int i = 1; i <= kRecords; ++i) names.push_back(NameOf(i + 1));
  }

  std::string NameOf(int record) {
    files.ReadRecord(kPlayer + 1, kPlayer, record);
    return files.values(kPlayer).fieldText[0];
  }

  // The stand-in report: a position and a name a line, on the skeleton.
  static void StandInReport(ReportState& p) {
    ListReportPlan report;
    report.title = "T E S T   R E P O R T";
    report.subtitle = "Sorted by: Record";
    report.margin = 2;
    report.width = 80;
    report.headings = ColumnHeadings("#     NAME", report.margin, report.width);
    report.pageBreakAt = 6;
    report.printRecord = [](ReportState& p, ReportLine& out, long position) {
      out.Column(p.page.margin).Integer(position).Column(8);
      out.Text(p.files.values(kPlayer).fieldText[0]).EndLine();
      return 1;
    };
    RunListReport(p, report);
  }

  // Runs the report as the main loop runs one, then the main menu pass that follows; the
  // script is meant to run out in that menu.
  void Run(std::string_view script, int records = kRecords) {
    const testing::LeagueGuard untouched(ctx.dataDir);
    testing::Restart(run, ctx, files, script, ctx.programDir, ctx.printerDevice);

    Program& p = run->p;
    run->io.MouseReset();
    p.currentChannel = kPlayer + 1;
    p.selectedCount = records;
    for (int i = 1; i <= records; ++i) p.selectedRecords[static_cast<std::size_t>(i)] = i + 1;
    if (prepare) prepare(p);
    try {
      RunTrapped(p, StandInReport);
      reportEnded = true;
      MainLoopPass(p);
    } catch (const ScriptEnded&) {
    }
    for (const std::string& e : run->backend.Events()) events.push_back(e.substr(e.find(' ') + 1));
  }

  const std::vector<WaitView>& Waits() const { return run->backend.waits; }
  const WaitView* FirstViewer() const {
    for (const WaitView& w : Waits())
      if (ShowsViewer(w.screen)) return &w;
    return nullptr;
  }
  // The report ran out and the main menu came after it.
  void ExpectMainMenuFollowed() const {
    EXPECT_TRUE(reportEnded);
    ASSERT_FALSE(Waits().empty());
    EXPECT_TRUE(ShowsMainMenu(Waits().back().screen));
    EXPECT_FALSE(fs::exists(fs::symlink_status(spoolPath))) << "the spool file is left behind";
    EXPECT_TRUE(testing::NamelessFilesIn(ctx.programDir).empty()) << "the spool file is kept open";
  }

  // The expected report from the first page header on, for n records. The charter's texts
  // are full width: the name 30 characters, the street 26, city and state 20, the
  // identification number 10.
  std::string ReportBody(int n) const {
    const auto blanks = [](int count) { return std::string(static_cast<std::size_t>(count), ' '); };
    std::string body = "\r\n\r\n";
    // The title ends at column 78, and so does the subtitle.
    body += " SPRINGFIELD YOUTH BASEBALL" + blanks(4 + 25) + "T E S T   R E P O R T\r\n";
    body += " P.O. BOX 2114" + blanks(13 + 33) + "Sorted by: Record\r\n";
    body += " SPRINGFIELD, IL" + blanks(5 + 2) + "62704\r\n";
    // IDNO at column 18, the date at column 63.
    body += " PHONE: 555-2600 IDNO: 4130512" + blanks(3 + 29) + "05/01/26  Pg: 1 \r\n";
    body += " " + std::string(78, '=') + "\r\n";
    body += " #     NAME\r\n " + std::string(78, '=') + "\r\n\r\n";
    for (int i = 1; i <= n; ++i) {
      body +=
          "  " + std::to_string(i) + blanks(4) + names[static_cast<std::size_t>(i - 1)] + "\r\n";
    }
    return body;
  }

  TempDir league;
  SuiteContext ctx;
  DataFiles files;
  std::string spoolPath;
  std::vector<std::string> names;
  std::function<void(Program&)> prepare;

  std::unique_ptr<testing::TestProgram<WatchingBackend>> run;
  bool reportEnded = false;
  std::vector<std::string> events;
};

TEST_F(ReportOutputTest, EscInTheOutputOptionsBeepsAndAsksAgain) {
  Run("Esc Click-Right \"2\" Esc");
  ASSERT_GE(Waits().size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ShowsOutputOptions(Waits()[i].screen)) << i;
  EXPECT_EQ(std::count(events.begin(), events.end(), "beep"), 2);
  EXPECT_NE(FirstViewer(), nullptr) << "the report still ran, to the screen";
  ExpectMainMenuFollowed();
}

TEST_F(ReportOutputTest, APrinterReportGetsTheSetUpTextsTheHeaderAndAnEndOfPage) {
  Run("\"1\"");
  EXPECT_EQ(ReadFileText(ctx.printerDevice),
            ctx.printerInit + ctx.printerNormal + ReportBody(kRecords) + "\f");
  EXPECT_EQ(Waits().size(), 2u) << "only the output options and the main menu waited";
  EXPECT_EQ(run->p.output.state, 0);
  EXPECT_FALSE(run->p.reportChannel.IsOpen());
  ExpectMainMenuFollowed();
}

TEST_F(ReportOutputTest, TheScreenGetsTheSameReportWithoutThePrinterSetUp) {
  Run("\"2\" Esc");
  const WaitView* viewer = FirstViewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(run->backend.lastSpool.has_value());
  EXPECT_EQ(*run->backend.lastSpool, ReportBody(kRecords) + "\f");
  EXPECT_FALSE(viewer->spool.has_value()) << "the spool file is kept while its lines are shown";
  const std::vector<std::string> lines = ViewerLines(viewer->screen);
  // The window shows 76 columns of the 80.
  EXPECT_EQ(lines[2], " SPRINGFIELD YOUTH BASEBALL" + std::string(29, ' ') + "T E S T   R E P O R");
  EXPECT_EQ(lines[10], "  1    " + names[0].substr(0, names[0].find_last_not_of(' ') + 1));
  EXPECT_FALSE(fs::exists(ctx.printerDevice)) << "nothing went to the printer";
  EXPECT_EQ(run->p.output.state, 0);
  ExpectMainMenuFollowed();
}

TEST_F(ReportOutputTest, APrinterThatCannotBeReachedIsNotReadyAndTheScreenStillWorks) {
  ctx.printerDevice = league / "no-such-folder/lpt1";
  Run("\"1\" Enter \"2\" Esc");
  ASSERT_GE(Waits().size(), 4u);
  EXPECT_TRUE(ShowsOutputOptions(Waits()[0].screen));
  EXPECT_EQ(testing::ShownMessage(Waits()[1].screen), " PRINTER NOT READY - PLEASE CORRECT!");
  EXPECT_TRUE(ShowsOutputOptions(Waits()[2].screen)) << "the choice is offered again";
  ASSERT_TRUE(ShowsViewer(Waits()[3].screen));
  EXPECT_EQ(*run->backend.lastSpool, ReportBody(kRecords) + "\f");
  EXPECT_FALSE(fs::exists(league / "no-such-folder"));
  ExpectMainMenuFollowed();
}

// The printer named in the context turns out to be a file the program reads (a form
// template made since the start, a hard link to a data file): it is not ready, and the
// file is never written to.
TEST_F(ReportOutputTest, APrinterThatIsAFileTheProgramReadsIsNotReady) {
  const std::string form = ctx.dataDir + "PL9.FRM";
  const std::string link = league / "lpt1.out";
  const std::function<std::string()> cases[] = {
      [&] {
        return league.Write(fs::path(form).lexically_relative(league.path()).string(), "FORM");
      },
      [&] {
        fs::create_hard_link(ctx.dataDir + "PLAYER.DAT", link);
        return link;
      },
      [&] { return ctx.dataDir + "MASTER.DAT"; },
  };
  for (const auto& make : cases) {
    ctx.printerDevice = make();
    SCOPED_TRACE(ctx.printerDevice);
    const std::string before = ReadFileText(ctx.printerDevice);
    Run("\"1\" Enter \"2\" Esc");
    ASSERT_GE(Waits().size(), 4u);
    EXPECT_EQ(testing::ShownMessage(Waits()[1].screen), " PRINTER NOT READY - PLEASE CORRECT!");
    EXPECT_TRUE(ShowsViewer(Waits()[3].screen)) << "the screen still works";
    EXPECT_EQ(ReadFileText(ctx.printerDevice), before);
  }
}

TEST_F(ReportOutputTest, AStoppedScreenReportShowsWhatWasPrintedAndTheStop) {
  // Polls after records 1 and 2 find nothing; the one after record 3 finds Esc.
  Run("Polls 2 Esc \"2\" Esc");
  const WaitView* viewer = FirstViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(*run->backend.lastSpool, ReportBody(3) + "Printing Terminated ...\f");
  const std::vector<std::string> lines = ViewerLines(viewer->screen);
  EXPECT_EQ(lines[12], "  3    " + names[2].substr(0, names[2].find_last_not_of(' ') + 1));
  EXPECT_EQ(lines[13], "Printing Terminated ...");
  EXPECT_NE(lines[15].find(" Top of Form "), std::string::npos);
  ExpectMainMenuFollowed();
}

TEST_F(ReportOutputTest, AStoppedPrinterReportEndsItsPageAndTheMainMenuFollows) {
  Run("Polls 0 Esc \"1\"");
  EXPECT_EQ(ReadFileText(ctx.printerDevice),
            ctx.printerInit + ctx.printerNormal + ReportBody(1) + "Printing Terminated ...\f");
  ExpectMainMenuFollowed();
}

TEST_F(ReportOutputTest, F2PausesWithEverythingPrintedSoFarOnThePrinter) {
  Run("Polls 1 F2 \"1\" Enter");
  ASSERT_EQ(Waits().size(), 3u);
  const WaitView& pause = Waits()[1];
  EXPECT_EQ(testing::ShownMessage(pause.screen), " PRINTING SUSPENDED ......");
  EXPECT_EQ(pause.printer, ctx.printerInit + ctx.printerNormal + ReportBody(2));
  EXPECT_EQ(Row(pause.screen, 9).substr(0, 17), "Printing Record 2");
  EXPECT_EQ(ReadFileText(ctx.printerDevice),
            ctx.printerInit + ctx.printerNormal + ReportBody(kRecords) + "\f")
      << "the report went on after the pause";
  ExpectMainMenuFollowed();
}

TEST_F(ReportOutputTest, AFailureInTheMiddleOfAScreenReportLeavesNoSpoolFile) {
  prepare = [](Program& p) { p.selectedRecords[3] = 0; };
  Run("\"2\" Enter");
  ASSERT_EQ(Waits().size(), 3u);
  EXPECT_TRUE(Waits()[1].spool.has_value()) << "the spool file was there when it failed";
  EXPECT_EQ(testing::ShownMessage(Waits()[1].screen),
            " VEVUZ1 V1.90 - Error: 63 Bad record number");
  EXPECT_EQ(FirstViewer(), nullptr);
  EXPECT_EQ(run->p.output.state, 0) << "the next report asks for its destination again";
  EXPECT_FALSE(run->p.reportChannel.IsOpen());
  ExpectMainMenuFollowed();
}

// Whatever stands at the spool file's name in the program folder (another user's file, one
// that cannot be read, a folder, a link planted to catch the report) is never looked at:
// the report goes to a file without a name.
TEST_F(ReportOutputTest, WhateverHasTheSpoolFilesNameBlocksNothingAndIsLeftAlone) {
  const std::string victim = league.Write("victim.txt", "KEEP ME");
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"a link to another file", [&] { fs::create_symlink(victim, spoolPath); }},
      {"another user's file that nobody may read or write",
       [&] {
         league.Write(fs::path(spoolPath).lexically_relative(league.path()).string(), "STALE");
         fs::permissions(spoolPath, fs::perms::none);
         if (::geteuid() == 0) {
           ASSERT_EQ(::chown(spoolPath.c_str(), 65534, 65534), 0);
         }
       }},
      {"a folder", [&] { fs::create_directory(spoolPath); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(spoolPath.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(ctx.programDir);
    c.plant();
    const auto kind = fs::symlink_status(spoolPath).type();
    Run("\"2\" Esc");
    ASSERT_TRUE(run->backend.lastSpool.has_value());
    EXPECT_EQ(*run->backend.lastSpool, ReportBody(kRecords) + "\f");
    EXPECT_NE(FirstViewer(), nullptr);
    EXPECT_EQ(fs::symlink_status(spoolPath).type(), kind) << "what was there is not ours";
    EXPECT_EQ(ReadFileText(victim), "KEEP ME");
    EXPECT_TRUE(ShowsMainMenu(Waits().back().screen));
    fs::remove(spoolPath);
  }
}

// The gate itself, called as a report calls it.
class RouteReportTest : public ::testing::Test {
 protected:
  void Start(std::string_view script) {
    ctx.programDir = dir.path() + "/";
    ctx.printerDevice = dir / "lpt1.out";
    testing::Restart(run, ctx, files, script);
  }
  Program& p() { return run->p; }

  TempDir dir;
  SuiteContext ctx;
  DataFiles files;
  std::unique_ptr<testing::TestProgram<testing::HarnessBackend>> run;
};

TEST_F(RouteReportTest, TheMessageNamesTheTargetAndTheClosePhaseBlanksIt) {
  ctx.highlightAttr = 0x1E;
  ctx.normalAttr = 0x17;
  ctx.printerLabel = "Office laser";
  Start("\"1\"");
  OpenReportOutput(p());
  const Screen& s = p().screen();
  const std::string message = " Printing to Office laser .... ";
  EXPECT_EQ(Row(s, 22).substr(19, message.size()), message);
  EXPECT_EQ(s.At(22, 20).attr, 0x1E);
  EXPECT_TRUE(IsPrinterOutput(p()));
  ReportWrite(p(), "X");
  CloseReportOutput(p());
  EXPECT_EQ(Row(s, 22).substr(19, message.size()), std::string(message.size(), ' '));
  EXPECT_EQ(s.At(22, 20 + static_cast<int>(message.size()) - 1).attr, 0x17);
  EXPECT_EQ(ReadFileText(ctx.printerDevice), "X");
}

TEST_F(RouteReportTest, AnOpenSpoolFileTakesTheNextReportWithoutAskingAgain) {
  // One choice only: a second menu would end the script.
  Start("\"2\" Snap viewer Esc");
  OpenReportOutput(p());
  EXPECT_FALSE(IsPrinterOutput(p()));
  ReportWrite(p(), "FIRST\r\n");
  OpenReportOutput(p());
  ReportWrite(p(), "SECOND\r\n");
  CloseReportOutput(p());
  const std::string viewer = run->backend.Txt("viewer");
  EXPECT_NE(viewer.find("║ FIRST "), std::string::npos) << viewer;
  EXPECT_NE(viewer.find("║ SECOND "), std::string::npos);
  EXPECT_EQ(p().output.state, 0);
  EXPECT_FALSE(fs::exists(dir / "JUNK.$$$"));
}

// Someone who may write to the program folder puts a link to a page of their own where the
// spool file's name is, between the writing and the showing: the viewer shows the report.
TEST_F(RouteReportTest, ALinkSwappedInBeforeTheViewerOpensShowsNothingForged) {
  Start("\"2\" Snap viewer Esc");
  OpenReportOutput(p());
  ReportWrite(p(), "SPONSOR PHONEBOOK\r\n");
  const std::string forged = dir.Write("forged", "PAY THE FEES TO ACCOUNT 4711\r\n");
  std::error_code ignored;
  fs::remove(dir / "JUNK.$$$", ignored);
  fs::create_symlink(forged, dir / "JUNK.$$$");
  CloseReportOutput(p());
  const std::string viewer = run->backend.Txt("viewer");
  EXPECT_NE(viewer.find("║ SPONSOR PHONEBOOK "), std::string::npos) << viewer;
  EXPECT_EQ(viewer.find("PAY THE FEES"), std::string::npos) << viewer;
  EXPECT_TRUE(fs::is_symlink(dir / "JUNK.$$$")) << "what was planted is not ours to remove";
}

TEST_F(RouteReportTest, ASpoolFolderThatIsNotThereIsARunTimeErrorNamingThePath) {
  Start("\"2\"");
  ctx.programDir = dir / "missing/";
  try {
    OpenReportOutput(p());
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), 76);
    EXPECT_EQ(e.path(), dir / "missing/JUNK.$$$");
  }
  EXPECT_EQ(p().ctx.currentPath, dir / "missing/JUNK.$$$");
  EXPECT_EQ(p().output.state, 0);
}

TEST_F(RouteReportTest, TheSpoolFileGoesWhenTheViewerIsLeftInAnyWay) {
  // The script runs out while the viewer waits: the run ends there, the file goes anyway.
  Start("\"2\"");
  OpenReportOutput(p());
  ReportWrite(p(), "LINE\r\n");
  EXPECT_THROW(CloseReportOutput(p()), ScriptEnded);
  EXPECT_FALSE(fs::exists(dir / "JUNK.$$$"));
}

// Two copies of the program with one program folder, as two volunteers run them from a
// shared folder: the first is in the middle of its report (paused, say) while the second
// makes, shows and leaves its own; the first then still shows its own report, all of it.
TEST(SharedProgramFolderTest, TwoCopiesNeverSeeEachOthersReport) {
  TempDir folder;
  struct Copy {
    explicit Copy(const std::string& programDir) : run("\"2\" Snap viewer Esc") {
      run.ctx.programDir = programDir;
    }
    void Open() { OpenReportOutput(run.p); }
    void Close() { CloseReportOutput(run.p); }
    std::string Viewer() const { return run.backend.Txt("viewer"); }

    testing::TestProgram<testing::HarnessBackend> run;
  };
  Copy first(folder.path() + "/");
  Copy second(folder.path() + "/");
  first.Open();
  ReportWrite(first.run.p, "FIRST LEAGUE SPONSORS\r\n");
  FlushReport(first.run.p);
  second.Open();
  ReportWrite(second.run.p, "SECOND LEAGUE SPONSORS\r\n");
  second.Close();
  ReportWrite(first.run.p, "MORE OF THE FIRST\r\n");
  first.Close();

  EXPECT_NE(second.Viewer().find("║ SECOND LEAGUE SPONSORS "), std::string::npos)
      << second.Viewer();
  EXPECT_EQ(second.Viewer().find("FIRST"), std::string::npos) << second.Viewer();
  const std::string shown = first.Viewer();
  EXPECT_NE(shown.find("║ FIRST LEAGUE SPONSORS "), std::string::npos) << shown;
  EXPECT_NE(shown.find("║ MORE OF THE FIRST "), std::string::npos) << shown;
  EXPECT_EQ(shown.find("SECOND"), std::string::npos) << shown;
  EXPECT_TRUE(fs::is_empty(folder.path())) << "the reports left something in the folder";
}

// A printer command that never reads: the report fills the pipe and the program waits for
// the command together with the keyboard, so Esc stops the report as a stop between
// records does; the main loop goes on and nothing of the command is left.
TEST_F(RouteReportTest, EscWhileThePrinterTakesNothingStopsTheReportAndEndsTheCommand) {
  const testing::CommandGroup command(dir.path(), "sleep 1000 & exec sleep 1000");
  // Esc is there for the first look at the keyboard after the choice: the printer's wait.
  Start("Polls 0 Esc \"1\"");
  ctx.printerDevice = command.Device();
  bool stoppedInTime = true;
  RunTrapped(p(), [&](Program& p) {
    OpenReportOutput(p);
    ASSERT_TRUE(command.WaitStarted());
    const std::string page(64 * 1024, 'x');
    for (int i = 0; i < 64; ++i) ReportWrite(p, page);
    FlushReport(p);
    stoppedInTime = false;
  });
  EXPECT_TRUE(stoppedInTime) << "the report went on";
  EXPECT_FALSE(p().reportChannel.IsOpen());
  EXPECT_EQ(p().output.state, 0);
  EXPECT_EQ(testing::ShownMessage(run->backend.LastScreen()), "") << "no error is shown";
  for (const std::string& event : run->backend.Events())
    EXPECT_EQ(event.find("error-beep"), std::string::npos) << event;
  EXPECT_FALSE(command.Left());
}

// A backend whose every poll finds what the test put there.
class PollingBackend : public testing::NullBackend {
 public:
  void Poll(std::vector<InputEvent>& events) override {
    events.insert(events.end(), polled.begin(), polled.end());
    polled.clear();
  }
  std::vector<InputEvent> polled;
};

TEST(CheckPrintKeysTest, EscOrTheRightButtonStopsAndOtherInputIsIgnored) {
  struct Case {
    const char* what;
    std::vector<InputEvent> input;
    int stopped;
  };
  const Case cases[] = {
      {"nothing", {}, 0},
      {"Esc", {InputEvent::Key(27, 0)}, 1},
      {"the right button", {InputEvent::Press(MouseButton::kRight)}, 1},
      {"the left button", {InputEvent::Press(MouseButton::kLeft)}, 0},
      {"the middle button", {InputEvent::Press(MouseButton::kMiddle)}, 0},
      {"a letter", {InputEvent::Key('x', 0)}, 0},
      {"another function key", {InputEvent::Key(0, 61)}, 0},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testing::TestProgram<PollingBackend> run;
    run.backend.mouse = true;
    run.io.MouseReset();
    run.ctx.pageEject = "<FF>";
    Program& p = run.p;
    ASSERT_EQ(p.reportChannel.CreateSpool(dir.path()), 0);
    run.backend.polled = c.input;
    int stopped = -1;
    CheckPrintKeys(p, stopped);
    EXPECT_EQ(stopped, c.stopped) << c.what;
    EXPECT_EQ(testing::SpooledText(p.reportChannel), c.stopped ? "Printing Terminated ...<FF>" : "")
        << c.what;
    EXPECT_TRUE(run.backend.log.empty()) << c.what;
  }
}

TEST(ReportChannelTest, WritingWithNothingOpenIsBadFileNumber) {
  testing::TestProgram<> run;
  Program& p = run.p;
  try {
    ReportWrite(p, "X");
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), 52);
  }
  FlushReport(p);  // nothing open: nothing to do
}

// Pieces and runs of blanks of every size, across many of the channel's blocks and with
// flushes between them: the spool file, and a printer, get every byte in order.
TEST(ReportChannelTest, EveryByteArrivesInOrderAcrossTheBlocks) {
  for (const bool toPrinter : {false, true}) {
    TempDir dir;
    testing::TestProgram<> run;
    Program& p = run.p;
    if (toPrinter) {
      std::unique_ptr<PrinterPort> printer = MakePrinter(dir / "lpt1");
      ASSERT_EQ(printer->Open(), 0);
      p.reportChannel.AttachPrinter(std::move(printer));
    } else {
      ASSERT_EQ(p.reportChannel.CreateSpool(dir.path()), 0);
    }
    std::string expected;
    for (std::size_t n = 0; expected.size() < 300000; n = (n * 7 + 13) % 70001) {
      const std::string piece(n % 9000, static_cast<char>('a' + n % 26));
      p.reportChannel.Write(piece);
      p.reportChannel.WriteBlanks(n % 211);
      expected += piece + std::string(n % 211, ' ');
      if (n % 5 == 0) FlushReport(p);
    }
    std::string got;
    if (toPrinter) {
      p.reportChannel.Close();
      got = ReadFileText(dir / "lpt1");
    } else {
      got = testing::SpooledText(p.reportChannel);
    }
    EXPECT_TRUE(got == expected) << (toPrinter ? "printer" : "spool file");
  }
}

// A report that fails half way leaves the printer with everything written before the
// failure, as far as the printer can still take it.
TEST(ReportChannelTest, AFailedReportStillDeliversWhatItWroteToThePrinter) {
  TempDir dir;
  testing::TestProgram<> run;
  Program& p = run.p;
  std::unique_ptr<PrinterPort> printer = MakePrinter(dir / "lpt1");
  ASSERT_EQ(printer->Open(), 0);
  p.reportChannel.AttachPrinter(std::move(printer));
  ReportWrite(p, "FIRST LINE\r\n");
  ReportWrite(p, "SECOND");
  AbandonReportOutput(p);
  EXPECT_FALSE(p.reportChannel.IsOpen());
  EXPECT_EQ(ReadFileText(dir / "lpt1"), "FIRST LINE\r\nSECOND");
}

// A file size limit makes a write fail as a full disk does (EFBIG), without a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(ReportChannelTest, AFullDiskWhileSpoolingIsDiskFullAndTheTrapClosesTheFile) {
  TempDir dir;
  testing::TestProgram<> run;
  run.backend.keys.push_back(InputEvent::Key(13, 0));
  Program& p = run.p;
  ASSERT_EQ(p.reportChannel.CreateSpool(dir.path()), 0);
  p.output.state = 3;
  int number = 0;
  {
    FileSizeLimit limit(1000);
    try {
      for (int i = 0; i < 100; ++i) ReportWrite(p, std::string(79, 'x') + "\r\n");
      FlushReport(p);
    } catch (const RunTimeError& e) {
      number = e.number();
    }
  }
  EXPECT_EQ(number, 61);
  ASSERT_EQ(testing::NamelessFilesIn(dir.path()).size(), 1u);
  ErrorTrap(p, RunTimeError(number));
  EXPECT_TRUE(testing::NamelessFilesIn(dir.path()).empty());
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_FALSE(p.reportChannel.IsOpen());
  EXPECT_EQ(p.output.state, 0);
}

}  // namespace
}  // namespace vevuz1
