// Where `vevuz1-league export -o` may write: never over a file of the league (a slip of the
// hand, or a link someone left, would turn the league's records into CSV with no backup);
// a FIFO nobody reads is told, not waited on; and a new file of the children's names and
// phones is its owner's only.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "league/league_generator.h"
#include "platform/unique_fd.h"
#include "support/harness.h"
#include "support/league_guard.h"
#include "support/league_tool.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

using testing::LeagueGuard;
using testing::ReadFileText;
using testing::RunTool;
using testing::ToolRun;

class LeagueExportTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GenerateLeague(home.path(), LeagueOptions{.players = 20, .adults = 4, .sponsors = 2});
  }

  ToolRun Export(const std::string& out) {
    return RunTool({"export", "players", "--context", home / "SUITE.TOML", "-o", out});
  }

  TempDir home;
  TempDir elsewhere;
};

TEST_F(LeagueExportTargetTest, AFileOfTheLeagueIsRefusedHoweverItIsNamed) {
  const std::string league = home / "league/";
  ASSERT_EQ(::symlink((league + "PLAYER.DAT").c_str(), (elsewhere / "players.csv").c_str()), 0);
  ASSERT_EQ(::link((league + "ADULTS.DBI").c_str(), (elsewhere / "adults.csv").c_str()), 0);
  struct Case {
    std::string out;
    std::string file;  // the league's file it is
  };
  const Case cases[] = {
      {league + "PLAYER.DAT", league + "PLAYER.DAT"},
      {league + "MASTER.DAT", league + "MASTER.DAT"},
      {home / "SUITE.TOML", home / "SUITE.TOML"},
      {league + "../league/PL1.FRM", league + "PL1.FRM"},
      {elsewhere / "players.csv", league + "PLAYER.DAT"},
      {elsewhere / "adults.csv", league + "ADULTS.DBI"},
  };
  const LeagueGuard guard(home.path());
  const LeagueGuard links(elsewhere.path());
  for (const Case& c : cases) {
    const ToolRun run = Export(c.out);
    EXPECT_EQ(run.status, 2) << c.out;
    EXPECT_EQ(run.err, "vevuz1-league: -o '" + c.out + "' is '" + c.file +
                           "', a file of the league: the export would be written over it\n")
        << c.out;
    EXPECT_EQ(run.out, "") << c.out;
  }
}

TEST_F(LeagueExportTargetTest, AFifoIsWrittenWhenSomeoneReadsItAndToldWhenNobodyDoes) {
  const std::string fifo = elsewhere / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const ToolRun nobody = Export(fifo);
  EXPECT_EQ(nobody.status, 1);
  EXPECT_EQ(nobody.err, "vevuz1-league: cannot write '" + fifo + "': nobody reads from it\n");

  // The export of a small league fits in the pipe, so the reader can wait for it after.
  const UniqueFd reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  ASSERT_TRUE(reader.valid());
  const ToolRun read = Export(fifo);
  EXPECT_EQ(read.status, 0) << read.err;
  char head[5] = {};
  ASSERT_EQ(::read(reader.get(), head, 4), 4);
  EXPECT_STREQ(head, "NAME");
}

TEST_F(LeagueExportTargetTest, ANewFileIsItsOwnersOnlyAndAnOldOneKeepsItsMode) {
  const mode_t before = ::umask(022);
  const ToolRun fresh = Export(elsewhere / "players.csv");
  const std::string kept = elsewhere.Write("kept.csv", "old");
  ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
  const ToolRun again = Export(kept);
  ::umask(before);
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  ASSERT_EQ(again.status, 0) << again.err;
  struct stat st {};
  ASSERT_EQ(::stat((elsewhere / "players.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFileText(kept), ReadFileText(elsewhere / "players.csv"));
}

}  // namespace
}  // namespace vevuz1
