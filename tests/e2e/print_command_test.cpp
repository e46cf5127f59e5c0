// `vevuz1 print` as a process, as a cron job starts it: no TERM, standard input from
// /dev/null. Each report of the menus, with the options that answer its questions, prints
// the bytes that the same answers given through the menus (a key script of the headless
// backend) print; the command lines that cannot be run, the limits, a printer that is not
// ready or fails, each with its words and its exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/field_numbers.h"
#include "data/load_index.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/batch_backend.h"
#include "select/select_records.h"
#include "shell/start_up.h"
#include "support/harness.h"
#include "support/league_guard.h"
#include "support/poppler.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  std::string printed;  // what the printer file holds afterwards
};

// A generated league whose context prints to a file and dates every page the same day,
// with a second player form template beside the first.
class PrintLeague {
 public:
  explicit PrintLeague(const LeagueOptions& options) {
    GenerateLeague(home_.path(), options);
    std::string context = ReadFileText(home_ / "SUITE.TOML");
    const std::string demoDevice = "device = \"printer.out\"";
    const std::size_t at = context.find(demoDevice);
    if (at == std::string::npos) throw std::runtime_error("no printer in " + context);
    context.replace(at, demoDevice.size(),
                    "device = \"" + printer_ + "\"\nreport_date = \"05/01/26\"");
    home_.Write("SUITE.TOML", context);
    std::string form = ReadFileText(home_ / "league/PL1.FRM");
    const std::string title = "REGISTRATION CONFIRMATION";
    form.replace(form.find(title), title.size(), "UNIFORM PICK-UP NOTICE");
    home_.Write("league/PL2.FRM", form);
  }

  std::string Context() const { return home_ / "SUITE.TOML"; }
  std::string League() const { return home_ / "league"; }
  const TempDir& home() const { return home_; }

  // What the menus print for the key script, from the main menu back to it.
  std::string Menus(const std::string& keys) const {
    fs::remove(printer_);
    const std::string script = scratch_.Write("keys", keys);
    const Outcome o = Shell(std::string(VEVUZ1_BINARY) + " --context '" + Context() + "' --keys '" +
                            script + "' </dev/null");
    EXPECT_EQ(o.status, 0) << keys << "\n" << o.err;
    return ReadFileText(printer_);
  }

  // `vevuz1 print ARGS` on this league, started from `folder` (the league's own by
  // default) with `redirect` in place of its standard input from /dev/null.
  Outcome Print(const std::string& args, const std::string& redirect = "</dev/null",
                const std::string& folder = "") const {
    fs::remove(printer_);
    Outcome o = Shell("cd '" + (folder.empty() ? home_.path() : folder) + "' && " + VEVUZ1_BINARY +
                      " print " + args + " --context '" + Context() + "' " + redirect);
    o.printed = ReadFileText(printer_);
    return o;
  }

  // Runs a command line with no TERM and no VEVUZ1_CONTEXT, standard output and error
  // each into a file of their own unless the command line says otherwise.
  Outcome Shell(const std::string& command) const {
    const std::string outFile = scratch_ / "out", errFile = scratch_ / "err";
    fs::remove(outFile);
    fs::remove(errFile);
    const std::string line = "env -u TERM -u VEVUZ1_CONTEXT sh -c '" + Quoted(command) + "' >'" +
                             outFile + "' 2>'" + errFile + "'";
    const int status = std::system(line.c_str());
    Outcome o;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = ReadFileText(outFile);
    o.err = ReadFileText(errFile);
    return o;
  }

 private:
  // The text inside a single-quoted shell word.
  static std::string Quoted(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out;
  }

  TempDir home_;
  TempDir scratch_;
  const std::string printer_ = scratch_ / "printer.out";
};

const PrintLeague& DemoLeague() {
  static const PrintLeague league(LeagueOptions{});
  return league;
}

// The records of the current file's index in list order, as a selection of all of them
// gives them: the number a tagging list's entry stands for.
std::vector<int> RecordsInListOrder(const PrintLeague& league, int file) {
  SuiteContext ctx = LoadSuiteContext(league.Context());
  DataFiles files = DataFiles::Open(ctx);
  testing::TestProgram<BatchBackend> run(ctx, files);
  StartUp(run.p);  // the master record counts the entries
  run.p.ctx.currentFile = file;
  EXPECT_EQ(LoadIndex(run.p, file, ctx.dataDir, 0).outcome, IndexLoad::Outcome::kLoaded);
  const int count = SelectRecords(run.p, {});
  std::vector<int> records;
  for (int i = 1; i <= count; ++i) records.push_back(run.p.selectedRecords[static_cast<size_t>(i)]);
  return records;
}

std::string NumberList(const std::vector<int>& records) {
  std::string text;
  for (const int r : records) text += (text.empty() ? "" : ",") + std::to_string(r);
  return text;
}

// Bytes that are the menus' bytes; else where they part, without pages of both.
::testing::AssertionResult SameBytes(const std::string& printed, const std::string& menus) {
  if (printed == menus) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < printed.size() && at < menus.size() && printed[at] == menus[at]) ++at;
  return ::testing::AssertionFailure()
         << printed.size() << " bytes where the menus print " << menus.size() << "; from byte "
         << at << " '" << printed.substr(at, 60) << "' where the menus have '"
         << menus.substr(at, 60) << "'";
}

// Each report by its name, and the menus' keys for the same answers.
struct Case {
  const char* args;  // after "vevuz1 print"
  const char* keys;  // from the main menu back to it
};

const Case kCases[] = {
    {"player-master", R"("P" "M" Enter Alt-F10 F9 Enter Enter "1")"},
    {"player-master --order 3 --zip --blank-lines 2",
     R"("P" "M" "3" Alt-F10 F9 "Y" Enter "2" Enter "1")"},
    {"player-master-compressed --order team-age-name",
     R"("P" Down Enter "4" Alt-F10 F9 Enter Enter "1")"},
    {"player-master --variant compressed --order 5",
     R"("P" Down Enter "5" Alt-F10 F9 Enter Enter "1")"},
    {"player-phonebook --order 3", R"("P" Down Down Enter "3" Alt-F10 F9 Enter Enter "1")"},
    // The weekly dues list, as a cron job sends it on.
    {"player-phonebook-money --order team-name-age --to -",
     R"("P" Down Down Down Enter "3" Alt-F10 F9 Enter Enter "1")"},
    {"player-phonebook-note --order league-age-name --select all",
     R"("P" Down Down Down Down Enter "6" Alt-F10 F9 Enter Enter "1")"},
    {"player-phonebook-uniforms --order 3 --blank-lines 1",
     R"("P" Down Down Down Down Down Enter "3" Alt-F10 F9 Enter "1" Enter "1")"},
    {"ballot --order 3 --subtitle 'MAJOR BOYS' --instructions 'VOTE FOR ONE'",
     R"("P" "V" "3" Alt-F10 F9 Enter "MAJOR BOYS" Enter "VOTE FOR ONE" Enter "1")"},
    {"player-labels", R"("P" "L" Enter Alt-F10 F9 Enter Enter Enter "1" Enter)"},
    {"player-labels --zip --names first-last --top-line 'Dear family of'",
     R"("P" "L" Enter Alt-F10 F9 "Y" Enter Down Enter Ctrl-Y "Dear family of" Enter "1" Enter)"},
    {"player-forms", R"("P" "F" Enter Alt-F10 F9 Enter Enter Enter "1")"},
    {"player-forms --order 3 --names first-last --template pl2.frm",
     R"("P" "F" "3" Alt-F10 F9 Enter Down Enter Down Enter "1")"},
    {"player-blank-forms --copies 3",
     R"("P" Down Down Down Down Down Down Down Down Down Enter "03" Enter Enter "1")"},
    {"top-players", R"("P" "T" Enter Alt-F10 F9 Enter Enter "A" Enter "1")"},
    {"top-players --category era --count 5 --blank-lines 1",
     R"("P" "T" Enter Alt-F10 F9 Enter "1" Enter "I" Ctrl-Y "5" Enter "1")"},
    {"adult-master", R"("A" "M" Enter Alt-F10 F9 Enter Enter "1")"},
    {"adult-master-compressed --order 2 --zip",
     R"("A" Down Enter "2" Alt-F10 F9 "Y" Enter Enter "1")"},
    {"adult-phonebook", R"("A" Down Down Enter Enter Alt-F10 F9 Enter Enter "1")"},
    {"adult-phonebook-compressed --blank-lines 2",
     R"("A" Down Down Down Enter Enter Alt-F10 F9 Enter "2" Enter "1")"},
    {"adult-labels --names first-last",
     R"("A" "L" Enter Alt-F10 F9 Enter Down Enter Enter "1" Enter)"},
    {"adult-forms", R"("A" "F" Enter Alt-F10 F9 Enter Enter Enter "1")"},
    {"adult-blank-forms", R"("A" Down Down Down Down Down Down Enter Enter Enter "1")"},
    {"sponsor-master", R"("S" "M" Alt-F10 F9 Enter "1")"},
    {"sponsor-phonebook --blank-lines 1", R"("S" "P" Alt-F10 F9 "1" Enter "1")"},
    {"sponsor-labels", R"("S" "L" Alt-F10 F9 Enter "1" Enter)"},
    {"sponsor-forms", R"("S" "F" Alt-F10 F9 Enter "1")"},
    {"sponsor-blank-forms --copies 2", R"("S" Down Down Down Down Enter "02" Enter Enter "1")"},
};

TEST(PrintCommandTest, EveryReportPrintsWhatTheMenusPrintForTheSameAnswers) {
  const PrintLeague& league = DemoLeague();
  for (const Case& c : kCases) {
    const std::string menus = league.Menus(c.keys);
    ASSERT_FALSE(menus.empty()) << c.args << ": the menus printed nothing";
    const Outcome o = league.Print(c.args);
    EXPECT_EQ(o.status, 0) << c.args << "\n" << o.err;
    // Standard error is no terminal: no progress line, and nothing went wrong.
    EXPECT_EQ(o.err, "") << c.args;
    const bool toStdout = std::string(c.args).ends_with("--to -");
    EXPECT_TRUE(SameBytes(toStdout ? o.out : o.printed, menus)) << c.args;
    EXPECT_EQ(toStdout ? o.printed : o.out, "") << c.args;
  }
}

TEST(PrintCommandTest, EveryReportNameIsInTheTableAboveAndListedOnce) {
  const PrintLeague& league = DemoLeague();
  const Outcome list = league.Shell(std::string(VEVUZ1_BINARY) + " print --list </dev/null");
  ASSERT_EQ(list.status, 0);
  std::set<std::string> listed;
  std::istringstream lines(list.out);
  for (std::string line; std::getline(lines, line);) {
    const std::string name = line.substr(0, line.find(' '));
    EXPECT_TRUE(listed.insert(name).second) << name;
  }
  EXPECT_EQ(listed.size(), 23u);
  std::set<std::string> tested;
  for (const Case& c : kCases) {
    const std::string args = c.args;
    tested.insert(args.substr(0, args.find(' ')));
  }
  EXPECT_EQ(tested, listed);

  // The program's own help points to the command, whose help names every option.
  const Outcome help = league.Shell(std::string(VEVUZ1_BINARY) + " --help </dev/null");
  EXPECT_NE(help.out.find("vevuz1 print REPORT [options]"), std::string::npos) << help.out;
  const Outcome printHelp = league.Shell(std::string(VEVUZ1_BINARY) + " print --help </dev/null");
  EXPECT_EQ(printHelp.status, 0);
  for (const char* option : {"--to DEVICE", "--order N|NAME", "--select WHICH", "--zip",
                             "--blank-lines 0..2", "--names", "--top-line TEXT", "--category NAME",
                             "--count N", "--template FILE", "--copies N", "--variant NAME"}) {
    EXPECT_NE(printHelp.out.find(option), std::string::npos) << option;
  }
}

TEST(PrintCommandTest, RecordNumbersSelectTheRecordsTheirEntriesInTheTaggingListStandFor) {
  const PrintLeague& league = DemoLeague();
  const std::vector<int> sponsors = RecordsInListOrder(league, kSponsors);
  ASSERT_GE(sponsors.size(), 7u);
  // Entries 2, 3, 4 and 7 of the list, tagged one by one; the numbers given out of order
  // and as a range where they follow each other.
  const std::string menus =
      league.Menus(R"("S" "M" Down Enter Enter Enter Down Down Enter F9 Enter "1")");
  std::vector<int> picked = {sponsors[6], sponsors[1], sponsors[2], sponsors[3]};
  // Else numbers and places in the list would be the same, and this would not tell them
  // apart.
  ASSERT_NE(std::set<int>(picked.begin(), picked.end()), (std::set<int>{2, 3, 4, 7}));
  const Outcome o = league.Print("sponsor-master --select " + NumberList(picked));
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(SameBytes(o.printed, menus));
  ASSERT_FALSE(menus.empty());
}

TEST(PrintCommandTest, AFieldSelectsTheRecordsWhoseFieldHoldsTheValue) {
  const PrintLeague& league = DemoLeague();
  SuiteContext ctx = LoadSuiteContext(league.Context());
  DataFiles files = DataFiles::Open(ctx);
  // The players of each team, read one by one, and those of them that are active; the
  // team taken is the first on file with a player who is not.
  std::map<std::string, std::vector<int>> ofTeam, activeOfTeam;
  std::string team;
  for (int r = 1; r <= files.RecordsOnDisk(kPlayer); ++r) {
    files.ReadRecord(kPlayer + 1, kPlayer, r);
    std::string t(FieldText(files.values(kPlayer), kPlayerTeam));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    ofTeam[t].push_back(r);
    if (FieldText(files.values(kPlayer), kPlayerStatus).starts_with("A")) {
      activeOfTeam[t].push_back(r);
    } else if (team.empty() && !t.empty()) {
      team = t;
    }
  }
  ASSERT_FALSE(team.empty()) << "the league needs a player on a team who is not active";
  ASSERT_FALSE(activeOfTeam[team].empty());

  struct Pair {
    std::string byField, byNumbers;
  };
  std::string lower = team;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const Pair pairs[] = {
      {"player-phonebook --order 3 --select team=" + lower,
       "player-phonebook --order 3 --select " + NumberList(ofTeam[team])},
      {"player-master --select status=a --select team=" + team,
       "player-master --select " + NumberList(activeOfTeam[team])},
  };
  const std::string everyone = league.Print("player-master").printed;
  for (const Pair& pair : pairs) {
    const Outcome field = league.Print(pair.byField);
    const Outcome numbers = league.Print(pair.byNumbers);
    EXPECT_EQ(field.status, 0) << pair.byField << "\n" << field.err;
    EXPECT_EQ(numbers.status, 0) << pair.byNumbers << "\n" << numbers.err;
    EXPECT_TRUE(SameBytes(field.printed, numbers.printed)) << pair.byField;
    EXPECT_LT(field.printed.size(), everyone.size() / 4) << pair.byField;
  }
}

TEST(PrintCommandTest, ARelativeDeviceIsFromTheCurrentFolderAndNoTerminalIsNeededAtAll) {
  const PrintLeague& league = DemoLeague();
  const std::string menus = league.Menus(R"("S" "P" Alt-F10 F9 Enter "1")");
  TempDir elsewhere;
  // Standard input closed, no TERM, and standard error a file.
  const Outcome o = league.Print("sponsor-phonebook --to sponsors.prn", "<&-", elsewhere.path());
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_TRUE(SameBytes(ReadFileText(elsewhere / "sponsors.prn"), menus));
  EXPECT_EQ(o.printed, "") << "the context's printer is left alone";
}

// The weekly dues list as a cron job makes it: a PDF in the folder the job runs in, with
// the pages, and the fonts, that the menus give a PDF printer for the same answers.
TEST(PrintCommandTest, APdfFromTheCommandLineHasThePagesTheMenusPrint) {
  if (!testing::HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const PrintLeague& league = DemoLeague();
  TempDir out;
  // The menus print to a PDF printer named in a context of their own, beside the league's.
  std::string context = ReadFileText(league.Context());
  const std::size_t device = context.find("device = \"");
  ASSERT_NE(device, std::string::npos);
  const std::size_t end = context.find('"', device + 10);
  context.replace(device, end + 1 - device, "device = \"pdf:" + (out / "menus.pdf") + "\"");
  const std::string pdfContext = league.home().Write("PDF.TOML", context);
  const std::string keys =
      out.Write("keys", R"("P" Down Down Down Enter "3" Alt-F10 F9 Enter Enter "1")");
  const Outcome menus = league.Shell(std::string(VEVUZ1_BINARY) + " --context '" + pdfContext +
                                     "' --keys '" + keys + "' </dev/null");
  ASSERT_EQ(menus.status, 0) << menus.err;

  const Outcome o = league.Print("player-phonebook-money --order team-name-age --to pdf:dues.pdf",
                                 "</dev/null", out.path());
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const std::string fromMenus = out / "menus.pdf", fromCron = out / "dues.pdf";
  ASSERT_TRUE(fs::exists(fromCron)) << "the PDF is made in the current folder";
  EXPECT_GT(testing::PageCount(fromCron), 1);
  EXPECT_EQ(testing::PageCount(fromCron), testing::PageCount(fromMenus));
  EXPECT_EQ(testing::PdfPages(fromCron, 7.2), testing::PdfPages(fromMenus, 7.2));
  EXPECT_EQ(testing::Fonts(fromCron), testing::Fonts(fromMenus));
  EXPECT_EQ(o.printed, "") << "the context's printer is left alone";
}

// The line the demo's context shows for PDF files, given on the command line from some
// other folder: the shell leaves the "~" after "pdf:" to the program, which takes it as the
// home folder, as it does in the context.
TEST(PrintCommandTest, APdfFolderFromTheHomeFolderAsTheContextNamesIt) {
  const PrintLeague& league = DemoLeague();
  TempDir home, here;
  const Outcome o = league.Shell("cd '" + here.path() + "' && HOME='" + home.path() + "' " +
                                 VEVUZ1_BINARY + " print player-phonebook --context '" +
                                 league.Context() + "' --to 'pdf:~/league-prints/' </dev/null");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  std::vector<std::string> made;
  if (fs::is_directory(home / "league-prints")) {
    for (const auto& entry : fs::directory_iterator(home / "league-prints"))
      made.push_back(entry.path().filename());
  }
  ASSERT_EQ(made.size(), 1u) << "one PDF in ~/league-prints";
  EXPECT_TRUE(made[0].starts_with("player-phonebook-") && made[0].ends_with(".pdf")) << made[0];
  EXPECT_TRUE(fs::is_empty(here.path())) << "nothing in the current folder (no folder '~')";
}

TEST(PrintCommandTest, ACommandLineThatCannotBeRunIsStatus2WithTheUsageLine) {
  const PrintLeague& league = DemoLeague();
  const testing::LeagueGuard guard(league.League());
  const std::string usage =
      "Usage: vevuz1 print REPORT [--to DEVICE] [options]   (vevuz1 print --help, --list)\n";
  struct Error {
    std::string args;
    std::string message;
  };
  const Error errors[] = {
      {"", "which report? (vevuz1 print --list names them)"},
      {"phonebook", "unknown report 'phonebook' (vevuz1 print --list names them)"},
      {"player-master --landscape", "unknown option '--landscape'"},
      {"player-master --copies 2", "player-master does not take --copies"},
      {"player-master --blank-lines 5", "--blank-lines takes a number from 0 to 2, not '5'"},
      {"player-master --order fastest",
       "--order takes 1 to 6 or one of name-team-age, name-age-team, team-name-age, "
       "team-age-name, age-name-team, league-age-name, not 'fastest'"},
      {"player-master --select 5-",
       "--select takes all, record numbers as in 12,40-45, or "
       "FIELD=VALUE, not '5-'"},
      {"ballot --subtitle X", "ballot needs --subtitle and --instructions"},
      // Answers that only the league can refuse are refused before anything is printed.
      {"top-players --count 301", "--count 301 is more than the 300 players selected"},
      {"player-forms --template PL9.FRM", "no form template 'PL9.FRM' matches " + league.League() +
                                              "/PL*.FRM (there are PL1.FRM, PL2.FRM)"},
      // The league's own files are never a printer.
      {"player-master --to league/PLAYER.DAT",
       "--to 'league/PLAYER.DAT' is '" + league.League() +
           "/PLAYER.DAT', a file vevuz1 reads: the report would be written into it"},
  };
  for (const Error& e : errors) {
    const Outcome o = league.Print(e.args);
    EXPECT_EQ(o.status, 2) << e.args << "\n" << o.err;
    EXPECT_EQ(o.err, "vevuz1 print: " + e.message + "\n" + usage) << e.args;
    EXPECT_EQ(o.out, "") << e.args;
    EXPECT_EQ(o.printed, "") << e.args;
  }
}

// A cron job starts in the home folder, where there is no SUITE.TOML: the line says how a
// script names the context, not how to start on a demo league.
TEST(PrintCommandTest, NoContextNamedAnywhereSaysHowToNameOne) {
  const PrintLeague& league = DemoLeague();
  TempDir here;
  const Outcome o = league.Shell("cd '" + here.path() + "' && " + VEVUZ1_BINARY +
                                 " print player-master </dev/null");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            "vevuz1: cannot read context file 'SUITE.TOML': No such file or directory (vevuz1 "
            "print takes the context from --context FILE or $VEVUZ1_CONTEXT)\n");
  EXPECT_EQ(o.out, "");
}

TEST(PrintCommandTest, AReportThatFailsIsStatus1WithTheWordsOfTheScreen) {
  const PrintLeague& league = DemoLeague();
  const testing::LeagueGuard guard(league.League());
  struct Failure {
    std::string args;
    std::string redirect;
    std::string err;
  };
  const Failure failures[] = {
      // The screen's words, then why.
      {"player-master --to /nowhere/printer.out", "</dev/null",
       "vevuz1: PRINTER NOT READY - PLEASE CORRECT!\nvevuz1 print: the printer "
       "'/nowhere/printer.out' is not ready: the folder /nowhere is not there\n"},
      {"player-master --to '|vevuz1-no-such-command'", "</dev/null",
       "vevuz1: PRINTER NOT READY - PLEASE CORRECT!\nvevuz1 print: the printer "
       "'|vevuz1-no-such-command' is not ready: the command vevuz1-no-such-command is not an "
       "executable file on PATH\n"},
      // A printer that takes the report and fails: the error trap's text.
      {"player-master --to '|false'", "</dev/null",
       "vevuz1: VEVUZ1 V1.90 - Error: 25 Device fault\n"},
      // Standard output that is only open for reading is not ready either.
      {"player-master --to -", "</dev/null 1</dev/null",
       "vevuz1: PRINTER NOT READY - PLEASE CORRECT!\nvevuz1 print: the printer '-' is not "
       "ready: standard output is not open for writing\n"},
      // Standard output that is a league file: refused before a byte is written.
      {"player-master --to -", "</dev/null 1>>league/PLAYER.DAT",
       "vevuz1: VEVUZ1 V1.90 - Error: 75 Path/File access error `-'\n"},
      {"player-master --select team=NO-SUCH-TEAM", "</dev/null",
       "vevuz1: no record passes --select team=NO-SUCH-TEAM\n"},
  };
  for (const Failure& f : failures) {
    const Outcome o = league.Print(f.args, f.redirect);
    EXPECT_EQ(o.status, 1) << f.args << " " << f.redirect << "\n" << o.err;
    EXPECT_EQ(o.err, f.err) << f.args << " " << f.redirect;
    EXPECT_EQ(o.out, "") << f.args;
    EXPECT_EQ(o.printed, "") << f.args;
  }
}

TEST(PrintCommandTest, TheLimitsOfTheMenusAreClearErrorsNotASilentCut) {
  PrintLeague league(LeagueOptions{.players = 2600, .adults = 5, .sponsors = 5});
  const testing::LeagueGuard guard(league.League());
  const std::string usage =
      "Usage: vevuz1 print REPORT [--to DEVICE] [options]   (vevuz1 print --help, --list)\n";
  struct Limit {
    std::string args;
    std::string message;
  };
  const Limit limits[] = {
      {"player-master",
       "2600 records are selected, more than the 2500 a report takes: narrow "
       "--select"},
      {"player-labels --select 1-2048 --zip",
       "--zip sorts at most 2047 records, and 2048 are selected: narrow --select"},
  };
  for (const Limit& l : limits) {
    const Outcome o = league.Print(l.args);
    EXPECT_EQ(o.status, 2) << l.args << "\n" << o.err;
    EXPECT_EQ(o.err, "vevuz1 print: " + l.message + "\n" + usage) << l.args;
    EXPECT_EQ(o.printed, "") << l.args;
  }
  // Just within both: printed.
  const Outcome within = league.Print("player-labels --select 1-2047 --zip");
  EXPECT_EQ(within.status, 0) << within.err;
  EXPECT_FALSE(within.printed.empty());
}

}  // namespace
}  // namespace vevuz1
