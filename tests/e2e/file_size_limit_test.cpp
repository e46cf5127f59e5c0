// The program as a process under a file size limit (ulimit -f): a report that outgrows it
// is error 61, as on a full disk, and the run goes on.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "league/league_generator.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

TEST(FileSizeLimitTest, AReportPastTheLimitIsDiskFullAndTheProgramGoesOn) {
  TempDir dir;
  GenerateLeague(dir.path(), LeagueOptions{.players = 20, .adults = 4, .sponsors = 40});
  struct Case {
    const char* what;
    const char* choice;
  };
  // Every sponsor's master page is far more than the 16 KiB allowed; a snapshot is less.
  for (const Case& c : {Case{"the screen", "\"2\""}, Case{"the printer file", "\"1\""}}) {
    SCOPED_TRACE(c.what);
    const std::string snaps = dir / (std::string("snaps-") + c.choice[1]);
    const std::string script =
        dir.Write("keys", std::string("\"S\" \"M\" Enter Alt-F10 F9 Enter ") + c.choice +
                              " Snap error Enter Snap after\n");
    const std::string command = "ulimit -f 16 && exec '" + std::string(VEVUZ1_BINARY) +
                                "' --context '" + (dir / "SUITE.TOML") + "' --keys '" + script +
                                "' --snapshots '" + snaps + "' 2>'" + (dir / "err") + "'";
    const int status = std::system(("bash -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << testing::ReadFileText(dir / "err");
    const std::string error = testing::ReadFileText(snaps + "/error.txt");
    EXPECT_NE(error.find("Error: 61 Disk full"), std::string::npos) << error;
    EXPECT_NE(testing::ReadFileText(snaps + "/after.txt").find("File Contents"), std::string::npos);
  }
}

}  // namespace
}  // namespace vevuz1
