// An import that fails while it writes leaves the old league whole: a disk that fills, a
// process killed in the middle, a folder it may not write to. Two imports never run at once
// in one league. A good import keeps the files' modes and leaves a copy of the old ones.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/unique_fd.h"
#include "support/harness.h"
#include "support/league_guard.h"
#include "support/league_tool.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::FolderChanges;
using testing::FolderState;
using testing::LeagueGuard;
using testing::ReadFileText;
using testing::RecordFolder;
using testing::RunTool;
using testing::StartedTool;
using testing::ToolRun;

constexpr rlim_t kFileSizeLimit = 100000;  // below PLAYER.DAT of 2500 players (940 000 bytes)

// Reads every record of every file as the reports program does; "" when all went well.
std::string ReadAsTheReportsDo(const std::string& context) {
  try {
    const SuiteContext ctx = LoadSuiteContext(context);
    DataFiles files = DataFiles::Open(ctx);
    for (int f = 0; f < kFileCount; ++f) {
      for (long r = 1; r <= files.RecordsOnDisk(f); ++r)
        files.ReadRecord(f + 1, f, static_cast<int>(r));
    }
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename());
  }
  return names;
}

std::string PlayersCsv(int count, const std::string& prefix) {
  std::string csv = "NAME,STATUS,AGE\n";
  for (int i = 0; i < count; ++i)
    csv += "\"" + prefix + ", PLAYER " + std::to_string(i) + "\",A,10\n";
  return csv;
}

class LeagueImportAtomicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GenerateLeague(home.path(), LeagueOptions{.players = 2500, .adults = 40, .sponsors = 20});
    csv = scratch.Write("players.csv", PlayersCsv(3000, "NEW"));
  }

  std::vector<std::string> Args(std::vector<std::string> flags = {}) const {
    std::vector<std::string> args = {"import", "players", csv, "--context", context};
    args.insert(args.end(), flags.begin(), flags.end());
    return args;
  }

  TempDir home;
  TempDir scratch;
  const std::string context = home / "SUITE.TOML";
  const std::string league = home / "league/";
  std::string csv;
};

TEST_F(LeagueImportAtomicTest, AFailedWriteLeavesTheOldLeagueWhole) {
  struct Case {
    const char* what;
    std::vector<std::string> flags;
    bool killed;          // the file size signal ends the process; else the write fails
    std::string failing;  // the file the message names
  };
  const Case cases[] = {
      {"the disk fills while the new data file is written",
       {"--no-backup"},
       false,
       "PLAYER.DAT.tmp"},
      {"the disk fills after the backup is made", {}, false, "PLAYER.DAT.tmp"},
      {"killed after the backup is made", {}, true, ""},
      {"killed while the new data file is written", {"--no-backup"}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FolderState before = RecordFolder(league);
    const ToolRun run = RunTool(Args(c.flags), [&] {
      const rlimit limit{kFileSizeLimit, kFileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      // An ignored signal stays ignored in the program: the write then fails with EFBIG.
      ::signal(SIGXFSZ, c.killed ? SIG_DFL : SIG_IGN);
    });
    if (c.killed) {
      EXPECT_EQ(run.signal, SIGXFSZ) << run.err;
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_TRUE(run.err.starts_with("vevuz1-league: cannot write '" + league)) << run.err;
      EXPECT_NE(run.err.find(c.failing + "': File too large; the league is unchanged\n"),
                std::string::npos)
          << run.err;
      EXPECT_EQ(Leftovers(league), std::vector<std::string>{});
      EXPECT_FALSE(fs::exists(league + "backup")) << "a backup of nothing replaced is removed";
    }
    // The league files are as they were, and the reports can read every record.
    std::vector<std::string> changed;
    for (const std::string& line : FolderChanges(before, RecordFolder(league))) {
      if (line.find(".DAT (") != std::string::npos || line.find(".DBI (") != std::string::npos)
        changed.push_back(line);
    }
    EXPECT_EQ(changed, std::vector<std::string>{});
    EXPECT_EQ(ReadAsTheReportsDo(context), "");
    fs::remove_all(league + "backup");
  }

  // What a killed import left is cleared by the next, which does its whole work.
  ASSERT_FALSE(Leftovers(league).empty());
  const ToolRun after = RunTool(Args({"--no-backup"}));
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(Leftovers(league), std::vector<std::string>{});
  EXPECT_EQ(ReadAsTheReportsDo(context), "");
  EXPECT_EQ(RunTool({"check", "--context", context}).status, 0);
}

TEST_F(LeagueImportAtomicTest, AFolderItMayNotWriteToIsToldAndNothingChanges) {
  struct Case {
    const char* what;
    bool lockFileThere;  // an earlier import made it
    std::vector<std::string> flags;
    std::string message;
  };
  const Case cases[] = {
      {"no lock file yet",
       false,
       {},
       "cannot make the lock file '" + league +
           "IMPORT.LCK': Permission denied; nothing was changed"},
      {"the backup folder",
       true,
       {},
       "cannot create '" + league + "backup': Permission denied; the league is unchanged"},
      {"the new data file",
       true,
       {"--no-backup"},
       "cannot create '" + league + "PLAYER.DAT.tmp': Permission denied; the league is unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.lockFileThere) {
      ASSERT_EQ(RunTool(Args({"--no-backup"})).status, 0);
    }
    ASSERT_EQ(::chmod(league.c_str(), 0555), 0);
    {
      const LeagueGuard guard(home.path());
      const ToolRun run = RunTool(Args(c.flags), testing::WithoutRootsRights);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "vevuz1-league: " + c.message + "\n");
    }
    ASSERT_EQ(::chmod(league.c_str(), 0755), 0);
  }
}

TEST_F(LeagueImportAtomicTest, ASecondImportWhileOneRunsIsRefused) {
  // The lock as a running import holds it.
  {
    UniqueFd held(::open((league + "IMPORT.LCK").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644));
    ASSERT_TRUE(held.valid());
    ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);
    const LeagueGuard guard(home.path());
    const ToolRun refused = RunTool(Args());
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "vevuz1-league: another import into '" + league +
                               "' is running (it holds '" + league +
                               "IMPORT.LCK'); nothing was changed, try again when it is done\n");
    // Looking needs no lock.
    EXPECT_EQ(RunTool(Args({"--dry-run"})).status, 0);
    EXPECT_EQ(RunTool({"export", "players", "--context", context}).status, 0);
  }

  // Two real imports at once: each one either does its whole work or is refused, and the
  // league is one of the two files, whole.
  const std::string small = scratch.Write("small.csv", PlayersCsv(3, "SMALL"));
  const std::string large = scratch.Write("large.csv", PlayersCsv(3000, "LARGE"));
  int refusedCount = 0;
  for (int round = 0; round < 6; ++round) {
    StartedTool first({"import", "players", small, "--context", context, "--no-backup"});
    StartedTool second({"import", "players", large, "--context", context, "--no-backup"});
    const ToolRun a = first.Wait();
    const ToolRun b = second.Wait();
    for (const ToolRun* run : {&a, &b}) {
      if (run->status == 0) continue;
      EXPECT_EQ(run->status, 1);
      EXPECT_NE(run->err.find("another import into"), std::string::npos) << run->err;
      ++refusedCount;
    }
    EXPECT_TRUE(a.status == 0 || b.status == 0);
    const ToolRun check = RunTool({"check", "--context", context});
    EXPECT_EQ(check.status, 0) << check.out;
    const auto records = ReadFileText(league + "PLAYER.DAT").size() / 376;
    EXPECT_TRUE(records == 3 || records == 3000) << records;
  }
  RecordProperty("refused", refusedCount);
}

TEST_F(LeagueImportAtomicTest, FilesKeepTheirModesAndTheOldOnesAreKept) {
  const std::string oldData = ReadFileText(league + "PLAYER.DAT");
  const std::string oldIndex = ReadFileText(league + "PLAYER.DBI");
  const std::string oldMaster = ReadFileText(league + "MASTER.DAT");
  ASSERT_EQ(::chmod((league + "PLAYER.DAT").c_str(), 0600), 0);
  ASSERT_EQ(::chmod((league + "PLAYER.DBI").c_str(), 0640), 0);
  ASSERT_EQ(::chmod((league + "MASTER.DAT").c_str(), 0444), 0);
  // Left by a killed import: replaced, never renamed in.
  scratch.Write("stale", "");
  std::filesystem::copy_file(scratch / "stale", league + "ADULTS.DBI.tmp");

  const ToolRun run = RunTool(Args({"--append"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string prefix = "PLAYER: 3000 records from " + csv +
                             " added after the 2500 records there (5500 records now); the old "
                             "files are in ";
  ASSERT_TRUE(run.out.starts_with(prefix + league + "backup/")) << run.out;
  const std::string backup = run.out.substr(prefix.size(), run.out.size() - prefix.size() - 1);
  // backup/YYYYMMDD-HHMMSS/
  EXPECT_EQ(backup.size(), (league + "backup/").size() + 16) << backup;

  const auto mode = [](const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
  };
  EXPECT_EQ(mode(league + "PLAYER.DAT"), 0600u);
  EXPECT_EQ(mode(league + "PLAYER.DBI"), 0640u);
  EXPECT_EQ(mode(league + "MASTER.DAT"), 0444u);
  EXPECT_TRUE(ReadFileText(backup + "PLAYER.DAT") == oldData) << backup;
  EXPECT_TRUE(ReadFileText(backup + "PLAYER.DBI") == oldIndex);
  EXPECT_TRUE(ReadFileText(backup + "MASTER.DAT") == oldMaster);
  EXPECT_EQ(mode(backup + "PLAYER.DAT"), 0600u);
  EXPECT_EQ(Leftovers(league), std::vector<std::string>{});

  // Appended after the old records, which are as they were; the index covers both.
  const std::string data = ReadFileText(league + "PLAYER.DAT");
  EXPECT_EQ(data.size(), 5500u * 376);
  EXPECT_TRUE(data.substr(0, oldData.size()) == oldData);
  EXPECT_EQ(ReadFileText(league + "PLAYER.DBI").size(), 5500u * 52);
  EXPECT_EQ(RunTool({"check", "--context", context}).status, 0);
  EXPECT_EQ(ReadAsTheReportsDo(context), "");
}

}  // namespace
}  // namespace vevuz1
