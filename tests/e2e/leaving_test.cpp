// Leaving the program: sibling programs, the command shell and Quit to DOS.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "shell/main_loop.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/test_program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

class LeavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LeagueOptions small;
    small.players = 20;
    small.adults = 6;
    small.sponsors = 4;
    GenerateLeague(league.path(), small);
    contextPath = league / "SUITE.TOML";
    binDir = league / "bin";
  }

  // Runs the script in this process; returns the event lines without their times.
  std::vector<std::string> Run(const std::string& script) {
    SuiteContext ctx = LoadSuiteContext(contextPath);
    DataFiles files = DataFiles::Open(ctx);
    testing::TestProgram<HeadlessBackend> run(ctx, files, ParseKeyScript(script));
    try {
      RunProgram(run.p);
    } catch (const ScriptEnded&) {
    }
    screen = run.backend.LastScreen();
    std::vector<std::string> events;
    for (const std::string& e : run.backend.Events()) events.push_back(e.substr(e.find(' ') + 1));
    return events;
  }

  std::string Row(int row) const {
    std::string text;
    for (int c = 1; c <= 80; ++c) text.push_back(static_cast<char>(screen.At(row, c).ch));
    return text;
  }

  TempDir league;
  std::string contextPath;
  std::string binDir;
  Screen screen;
};

TEST_F(LeavingTest, AMissingSiblingIsReportedAndTheMainMenuFollows) {
  // The run ends while the message box waits for its key.
  Run("\"Q\" \"M\"");
  const std::string message = " PROGRAM FILE `DIRORI' NOT FOUND IN `" + binDir + "/' ";
  const std::string row = Row(23);
  ASSERT_NE(row.find(" PROGRAM FILE"), std::string::npos) << row;
  EXPECT_EQ(row.substr(row.find(" PROGRAM FILE"), message.size()), message.substr(0, 72));

  // A key closes it and the main menu comes back.
  Run("\"Q\" \"M\" Enter");
  EXPECT_EQ(screen.At(2, 3).attr, 0x60);
  EXPECT_EQ(Row(23).substr(1, 8), " Fields:") << "the panel, not the box";
}

TEST_F(LeavingTest, ASiblingThatCannotBeStartedGoesToTheErrorTrapWithItsPath) {
  const std::string sibling = binDir + "/ZORUD.EXE";
  {
    std::FILE* f = std::fopen(sibling.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("not a program\n", f);
    std::fclose(f);
    ::chmod(sibling.c_str(), 0644);
  }
  const std::vector<std::string> events = Run("\"Q\" \"O\"");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "exec " + sibling);
  const std::string expected = " VEVUZ1 V1.90 - Error: 53 File not found `" + sibling + "' ";
  EXPECT_EQ(Row(23).substr(Row(23).find(" VEVUZ1"), expected.size()).substr(0, 60),
            expected.substr(0, 60));
}

TEST_F(LeavingTest, TheShellRunsAndTheMainMenuComesBack) {
  const std::string marker = league / "shell-ran";
  const std::string shell = league.Write("fake-shell", "#!/bin/sh\necho ran > '" + marker + "'\n");
  ::chmod(shell.c_str(), 0755);
  const char* old = std::getenv("SHELL");
  const std::string saved = old ? old : "";
  ::setenv("SHELL", shell.c_str(), 1);
  const std::vector<std::string> events = Run("\"Q\" \"S\"");
  if (old)
    ::setenv("SHELL", saved.c_str(), 1);
  else
    ::unsetenv("SHELL");

  EXPECT_TRUE(std::filesystem::exists(marker));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "shell " + shell);
  EXPECT_EQ(screen.At(2, 4).ch, 'P') << "the main menu again";
  EXPECT_EQ(screen.At(2, 3).attr, 0x60) << "with Player highlighted";
}

// A sibling really replaces the program: run the program as a process, with a stand-in
// sibling that keeps the context it was handed. The stand-ins remove the hand-over file
// once read, as the suite's programs do, so that no test leaves one behind.
TEST_F(LeavingTest, TheSiblingReceivesTheWholeContextInAPrivateFile) {
  const std::string received = league / "received.toml";
  const std::string mode = league / "received.mode";
  const std::string sibling =
      league.Write("bin/DIZAV2.EXE", "#!/bin/sh\ncp \"$VEVUZ1_CONTEXT\" '" + received +
                                         "'\nstat -c %a \"$VEVUZ1_CONTEXT\" > '" + mode +
                                         "'\nrm -f \"$VEVUZ1_CONTEXT\"\n");
  ::chmod(sibling.c_str(), 0755);
  const std::string script = league.Write("keys", "\"Q\" \"R\"\n");
  const std::string events = league / "events";
  const std::string command = std::string(VEVUZ1_BINARY) + " --context '" + contextPath +
                              "' --keys '" + script + "' --events '" + events + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  EXPECT_NE(testing::ReadFileText(events).find("exec " + sibling), std::string::npos);
  EXPECT_EQ(testing::ReadFileText(mode), "600\n");
  const SuiteContext handed = LoadSuiteContext(received);
  const SuiteContext original = LoadSuiteContext(contextPath);
  EXPECT_EQ(handed.dataDir, original.dataDir);
  EXPECT_EQ(handed.programDir, original.programDir);
  EXPECT_EQ(handed.currentPath, sibling);
  EXPECT_EQ(handed.screenFg, 7) << "the colours the program settled on";
  EXPECT_EQ(handed.screenBg, 1);
  EXPECT_EQ(handed.printerDevice, original.printerDevice);
}

// A league in a folder whose name is no UTF-8 text: the sibling's context reader takes the
// hand-over back with every path exactly as it was.
TEST_F(LeavingTest, AFolderNameThatIsNoUtf8TextSurvivesTheHandOver) {
  TempDir top;
  const std::string folder = top / "Vereinsd\xE4ten \xFF";
  LeagueOptions small;
  small.players = 5;
  small.adults = 2;
  small.sponsors = 2;
  GenerateLeague(folder, small);
  const std::string context = folder + "/SUITE.TOML";
  const std::string received = top / "received.toml";
  const std::string sibling = folder + "/bin/DIZAV2.EXE";
  {
    std::FILE* f = std::fopen(sibling.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(("#!/bin/sh\ncp \"$VEVUZ1_CONTEXT\" '" + received + "'\nrm -f \"$VEVUZ1_CONTEXT\"\n")
                   .c_str(),
               f);
    std::fclose(f);
    ::chmod(sibling.c_str(), 0755);
  }
  const std::string script = top.Write("keys", "\"Q\" \"R\"\n");
  const std::string command =
      std::string(VEVUZ1_BINARY) + " --context '" + context + "' --keys '" + script + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const SuiteContext handed = LoadSuiteContext(received);
  const SuiteContext original = LoadSuiteContext(context);
  EXPECT_EQ(handed.dataDir, original.dataDir);
  EXPECT_EQ(handed.programDir, original.programDir);
  EXPECT_EQ(handed.helpFile, original.helpFile);
  EXPECT_EQ(handed.printerDevice, original.printerDevice);
  EXPECT_EQ(handed.currentPath, sibling);
}

// The sibling gets its hand-over in the user's runtime folder, marked as one; a vevuz1 that
// receives it removes it once read, and no program it starts in turn sees the mark.
TEST_F(LeavingTest, TheHandOverIsMadeInTheRuntimeFolderAndGoneOnceTheSiblingHasReadIt) {
  const std::string runtime = league / "run";
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  const std::string seen = league / "seen", shellSaw = league / "shell-saw";
  const std::string shell = league.Write("shell", "#!/bin/sh\nenv > '" + shellSaw + "'\n");
  ::chmod(shell.c_str(), 0755);
  const std::string keys = league.Write("sibling-keys", "\"Q\" \"S\"\n");
  const std::string sibling = league.Write(
      "bin/DIZAV2.EXE", "#!/bin/sh\necho \"$VEVUZ1_CONTEXT $VEVUZ1_HANDOVER\" > '" + seen +
                            "'\nexec '" + VEVUZ1_BINARY + "' --keys '" + keys + "'\n");
  ::chmod(sibling.c_str(), 0755);
  const std::string script = league.Write("keys", "\"Q\" \"R\"\n");
  const std::string command = "XDG_RUNTIME_DIR='" + runtime + "' SHELL='" + shell + "' '" +
                              VEVUZ1_BINARY + "' --context '" + contextPath + "' --keys '" +
                              script + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const std::string handOver = testing::ReadFileText(seen);
  EXPECT_EQ(handOver.rfind(runtime + "/vevuz1-context-", 0), 0u) << handOver;
  EXPECT_TRUE(handOver.ends_with(".toml 1\n")) << handOver;
  EXPECT_TRUE(std::filesystem::is_empty(runtime)) << "the hand-over file is left";
  const std::string environment = testing::ReadFileText(shellSaw);
  EXPECT_NE(environment.find("VEVUZ1_CONTEXT="), std::string::npos) << "the shell did not run";
  EXPECT_EQ(environment.find("VEVUZ1_HANDOVER"), std::string::npos) << environment;
}

// Only a hand-over is removed: marked, named in VEVUZ1_CONTEXT, a regular file of the user
// with mode 0600. A context the user names is kept however it is named.
TEST_F(LeavingTest, NoContextButAHandOverIsEverRemoved) {
  struct Case {
    const char* what;
    const char* mark;  // VEVUZ1_HANDOVER, nullptr: not set
    bool byOption;     // --context names it too
    mode_t mode;
    bool link;  // VEVUZ1_CONTEXT names a link to it
    bool otherOwner;
    bool removed;
  };
  const Case cases[] = {
      {"a hand-over", "1", false, 0600, false, false, true},
      {"VEVUZ1_CONTEXT alone", nullptr, false, 0600, false, false, false},
      {"named with --context", "1", true, 0600, false, false, false},
      {"readable by others", "1", false, 0644, false, false, false},
      {"a link to a hand-over", "1", false, 0600, true, false, false},
      {"another user's file", "1", false, 0600, false, true, false},
      {"another mark", "yes", false, 0600, false, false, false},
  };
  const std::string script = league.Write("keys", "Snap menu\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.otherOwner && ::geteuid() != 0) continue;  // only root can give a file away
    const std::string file = league.Write("handed.toml", testing::ReadFileText(contextPath));
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    if (c.otherOwner) {
      ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    std::string named = file;
    if (c.link) {
      named = league / "handed-link.toml";
      std::filesystem::remove(named);
      std::filesystem::create_symlink(file, named);
    }
    std::string command = "VEVUZ1_CONTEXT='" + named + "' ";
    if (c.mark) command += std::string("VEVUZ1_HANDOVER='") + c.mark + "' ";
    command += std::string("'") + VEVUZ1_BINARY + "'";
    if (c.byOption) command += " --context '" + named + "'";
    command += " --keys '" + script + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(!std::filesystem::exists(file), c.removed);
    if (c.link) {
      EXPECT_TRUE(std::filesystem::is_symlink(named)) << "the link is left as well";
    }
  }
}

// Started with SIGPIPE ignored (as libcups leaves it once a CUPS job printed) and SIGUSR2
// blocked, the program still hands its sibling every signal at its default, none blocked.
TEST_F(LeavingTest, TheSiblingStartsWithEverySignalAtItsDefault) {
  const std::string seen = league / "signals";
  const std::string sibling = league.Write("bin/DIZAV2.EXE",
                                           "#!/bin/sh\nrm -f \"$VEVUZ1_CONTEXT\"\n"
                                           "exec grep -E '^Sig(Ign|Blk):' /proc/self/status > '" +
                                               seen + "'\n");
  ::chmod(sibling.c_str(), 0755);
  const std::string script = league.Write("keys", "\"Q\" \"R\"\n");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
    ::execl(VEVUZ1_BINARY, VEVUZ1_BINARY, "--context", contextPath.c_str(), "--keys",
            script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(testing::ReadFileText(seen), "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
}

}  // namespace
}  // namespace vevuz1
