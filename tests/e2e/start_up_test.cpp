// The program's start as a process: command line, context problems, the demo league.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "league/league_generator.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program with its standard input from /dev/null, as a start without a
// terminal; stdout and stderr are kept apart.
Outcome RunProgram(const std::string& args, const TempDir& dir, const std::string& env = "") {
  const std::string outFile = dir / "out", errFile = dir / "err";
  const std::string command =
      env + " " + VEVUZ1_BINARY + " " + args + " </dev/null >'" + outFile + "' 2>'" + errFile + "'";
  const int status = std::system(command.c_str());
  Outcome o;
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = testing::ReadFileText(outFile);
  o.err = testing::ReadFileText(errFile);
  return o;
}

TEST(StartUpTest, AContextThatCannotBeUsedStopsWithOneLineAndStatus2) {
  TempDir dir;
  LeagueOptions small;
  small.players = 5;
  small.adults = 2;
  small.sponsors = 2;
  GenerateLeague(dir / "good", small);
  dir.Write("bad.toml", "[suite\n");
  dir.Write("typo.toml", "[screen]\nfgg = 3\n");
  dir.Write("nodata.toml", "[suite]\ndata_dir = \"nowhere/\"\n");

  struct Case {
    std::string args;
    std::string env;
    std::string errorStart;
  };
  const Case cases[] = {
      {"--context '" + (dir / "missing.toml") + "'", "", "vevuz1: cannot read context file"},
      {"--context '" + (dir / "bad.toml") + "'", "", "vevuz1: " + (dir / "bad.toml") + ":1:"},
      {"--context '" + (dir / "typo.toml") + "'", "", "vevuz1: " + (dir / "typo.toml") + ":2:"},
      {"--context '" + (dir / "nodata.toml") + "'", "", "vevuz1: " + (dir / "nodata.toml")},
      {"", "VEVUZ1_CONTEXT='" + (dir / "typo.toml") + "'", "vevuz1: " + (dir / "typo.toml")},
      {"--frobnicate", "", "vevuz1: unknown argument '--frobnicate'"},
      {"--context", "", "vevuz1: --context needs a value"},
      // A usable context, but no terminal to run on.
      {"--context '" + (dir / "good/SUITE.TOML") + "'", "", "vevuz1: standard input and output"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunProgram(c.args, dir, c.env);
    EXPECT_EQ(o.status, 2) << c.args;
    EXPECT_EQ(o.err.rfind(c.errorStart, 0), 0u) << c.args << "\n" << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.args << "\n" << o.err;
    EXPECT_EQ(o.out, "") << "the terminal is never touched: " << c.args;
  }
}

// Only a start that names no context at all and finds none here gets the pointer to the
// demo league; a context the operator named is reported as it stands.
TEST(StartUpTest, NoContextAnywherePointsToTheDemo) {
  TempDir dir;
  const std::string empty = dir / "empty";
  std::filesystem::create_directories(empty);
  const std::string missing = dir / "missing.toml";
  const std::string here = "cd '" + empty + "' && env -u VEVUZ1_CONTEXT";
  struct Case {
    std::string args;
    std::string env;
    std::string line;
  };
  const Case cases[] = {
      {"", here,
       "vevuz1: cannot read context file 'SUITE.TOML': No such file or directory"
       " (vevuz1 --demo starts on a demo league)\n"},
      {"--context '" + missing + "'", here,
       "vevuz1: cannot read context file '" + missing + "': No such file or directory\n"},
      {"", "cd '" + empty + "' && VEVUZ1_CONTEXT='" + missing + "'",
       "vevuz1: cannot read context file '" + missing + "': No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunProgram(c.args, dir, c.env);
    EXPECT_EQ(o.status, 2) << c.env << " " << c.args;
    EXPECT_EQ(o.err, c.line) << c.env << " " << c.args;
    EXPECT_EQ(o.out, "");
  }
}

// A printer device that is one of the files the program reads would have every report
// appended to it: the start-up refuses it with one line, and the file stays as it was.
TEST(StartUpTest, APrinterThatIsAFileTheProgramReadsStopsTheStartUp) {
  TempDir dir;
  GenerateLeague(dir.path(), LeagueOptions{.players = 5, .adults = 2, .sponsors = 2});
  dir.Write("league/PL7.FRM", "Dear parents,\r\n");
  std::filesystem::create_symlink(dir / "league/PLAYER.DAT", dir / "player-link");
  std::filesystem::create_hard_link(dir / "league/ADULTS.DAT", dir / "adults-too");
  const std::string context = testing::ReadFileText(dir / "SUITE.TOML");
  struct Case {
    const char* device;     // as the context names it, from its own folder
    const char* file;       // the file it is, from the same folder
    const char* kind = "";  // what the device text starts with: "pdf:" replaces its file
  };
  const Case cases[] = {
      {"league/MASTER.DAT", "league/MASTER.DAT"},
      {"league/PLAYER.DAT", "league/PLAYER.DAT"},
      {"league/SPONSORS.DBI", "league/SPONSORS.DBI"},
      {"league/VEVHELP.DAT", "league/VEVHELP.DAT"},
      {"league/PL7.FRM", "league/PL7.FRM"},
      {"SUITE.TOML", "SUITE.TOML"},
      {"player-link", "league/PLAYER.DAT"},
      {"adults-too", "league/ADULTS.DAT"},
      {"league/../league/CHARTER.DAT", "league/CHARTER.DAT"},
      {"league/MASTER.DAT", "league/MASTER.DAT", "pdf:"},
      {"adults-too", "league/ADULTS.DAT", "pdf:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    std::string changed = context;
    const std::string line = "device = \"printer.out\"";
    ASSERT_NE(changed.find(line), std::string::npos);
    changed.replace(changed.find(line), line.size(),
                    std::string("device = \"") + c.kind + c.device + "\"");
    dir.Write("SUITE.TOML", changed);
    const std::string before = testing::ReadFileText(dir / c.file);
    const std::string script = dir.Write("keys", "\"P\" \"M\" Enter Enter F9 Enter Enter \"1\"\n");
    const Outcome o =
        RunProgram("--context '" + (dir / "SUITE.TOML") + "' --keys '" + script + "'", dir);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_NE(o.err.find(std::string("printer.device '") + c.kind + (dir / c.device) + "'"),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("a file vevuz1 reads"), std::string::npos) << o.err;
    EXPECT_EQ(testing::ReadFileText(dir / c.file), before) << "the file was written to";
  }
}

TEST(StartUpTest, HelpVersionAndTheDemoLeague) {
  TempDir dir;
  const Outcome help = RunProgram("--help", dir);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--context FILE"), std::string::npos);
  const Outcome version = RunProgram("--version", dir);
  EXPECT_EQ(version.out, "vevuz1 1.90\n");

  // --demo makes the league on first use and then runs on it; an empty key script ends
  // the run at the main menu.
  const std::string script = dir.Write("empty.keys", "Snap menu\n");
  const Outcome demo = RunProgram("--demo '" + (dir / "demo") + "' --keys '" + script +
                                      "' --snapshots '" + (dir / "snaps") + "'",
                                  dir);
  EXPECT_EQ(demo.status, 0) << demo.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "demo/SUITE.TOML"));
  EXPECT_NE(testing::ReadFileText(dir / "snaps/menu.txt").find("File Contents"), std::string::npos);
}

// An empty context file beside a league is a whole context: a report shown on the screen
// needs a folder for its spool file, and the default one is there.
TEST(StartUpTest, AnEmptyContextShowsAReportOnTheScreen) {
  TempDir dir;
  LeagueOptions small;
  small.players = 5;
  small.adults = 2;
  small.sponsors = 2;
  GenerateLeague(dir / "home", small);
  // The folder holds the context and the league's data, and nothing else.
  std::filesystem::remove_all(dir / "home/bin");
  dir.Write("home/SUITE.TOML", "");
  const std::string script =
      dir.Write("keys", R"("P" "M" Enter Enter F9 Enter Enter "2" Snap shown Esc Snap back)");
  const Outcome run = RunProgram("--context '" + (dir / "home/SUITE.TOML") + "' --keys '" + script +
                                     "' --snapshots '" + (dir / "snaps") + "'",
                                 dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string shown = testing::ReadFileText(dir / "snaps/shown.txt");
  EXPECT_NE(shown.find("[ Screen Report ]"), std::string::npos) << shown;
  EXPECT_NE(shown.find("M A S T E R   P L A Y E R"), std::string::npos) << shown;
  EXPECT_NE(testing::ReadFileText(dir / "snaps/back.txt").find("File Contents"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "home/JUNK.$$$")) << "the spool file is removed";
}

}  // namespace
}  // namespace vevuz1
