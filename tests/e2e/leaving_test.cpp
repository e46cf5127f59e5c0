// Leaving the program: sibling programs, the command shell and Quit to DOS.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/data_files.h"
#include "e2e/harness.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "shell/abandon.h"
#include "shell/main_loop.h"
#include "shell/program.h"
#include "shell/suite_context.h"
#include "unit/temp_dir.h"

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
    HeadlessBackend backend = HeadlessBackend::FromScript(script);
    Platform io(backend);
    Program p(io, ctx, files);
    try {
      RunProgram(p);
    } catch (const ScriptEnded&) {
    }
    screen = backend.LastScreen();
    std::vector<std::string> events;
    for (const std::string& e : backend.Events()) events.push_back(e.substr(e.find(' ') + 1));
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
// sibling that keeps the context it was handed.
TEST_F(LeavingTest, TheSiblingReceivesTheWholeContextInAPrivateFile) {
  const std::string received = league / "received.toml";
  const std::string mode = league / "received.mode";
  const std::string sibling =
      league.Write("bin/DIZAV2.EXE", "#!/bin/sh\ncp \"$VEVUZ1_CONTEXT\" '" + received +
                                         "'\nstat -c %a \"$VEVUZ1_CONTEXT\" > '" + mode + "'\n");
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
    std::fputs(("#!/bin/sh\ncp \"$VEVUZ1_CONTEXT\" '" + received + "'\n").c_str(), f);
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

// Started with SIGPIPE ignored (as libcups leaves it once a CUPS job printed) and SIGUSR2
// blocked, the program still hands its sibling every signal at its default, none blocked.
TEST_F(LeavingTest, TheSiblingStartsWithEverySignalAtItsDefault) {
  const std::string seen = league / "signals";
  const std::string sibling =
      league.Write("bin/DIZAV2.EXE",
                   "#!/bin/sh\nexec grep -E '^Sig(Ign|Blk):' /proc/self/status > '" + seen + "'\n");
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
