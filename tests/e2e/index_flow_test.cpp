// The index of the chosen file on its way into memory: loaded when a report of another
// file starts, kept for reports of the same file, and a missing one reported.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "shell/main_loop.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "support/harness.h"
#include "support/league_guard.h"
#include "support/shown_message.h"
#include "support/test_program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

// A league folder with a short name: the message box cuts its line at 72 characters,
// and the whole path of an index file has to fit in beside the error's words.
class ShortDir {
 public:
  ShortDir() {
    std::string pattern = "/tmp/vzXXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
  }
  ShortDir(const ShortDir&) = delete;
  ShortDir& operator=(const ShortDir&) = delete;
  ~ShortDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Counts the times " Loading Index ..." comes onto the screen.
class LoadWatchingBackend : public HeadlessBackend {
 public:
  explicit LoadWatchingBackend(std::string_view script) : HeadlessBackend(ParseKeyScript(script)) {}

  void Present(const Screen& screen, const PointerView& pointer) override {
    std::string row;
    for (int c = 2; c < 2 + 18; ++c) row += static_cast<char>(screen.At(21, c).ch);
    const bool loading = row == " Loading Index ...";
    if (loading && !shown_) {
      ++loadsSeen;
      loadingAttr = screen.At(21, 2).attr;
    }
    shown_ = loading;
    HeadlessBackend::Present(screen, pointer);
  }

  int loadsSeen = 0;
  std::uint8_t loadingAttr = 0;

 private:
  bool shown_ = false;
};

class IndexFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GenerateLeague(league.path(), LeagueOptions{});
    ctx = LoadSuiteContext(league.path() + "/SUITE.TOML");
    dataDir = ctx.dataDir;
    files = DataFiles::Open(ctx);
  }

  // Runs the program on the script until the script is used up.
  void Run(std::string_view script) {
    const testing::LeagueGuard untouched(dataDir);
    testing::Restart(run, ctx, files, script);
    EXPECT_THROW(RunProgram(run->p), ScriptEnded);
  }

  std::string IndexFile(int file) const {
    return testing::ReadFileText(dataDir + DataFileName(file) + ".DBI");
  }

  ShortDir league;
  SuiteContext ctx;
  std::string dataDir;
  DataFiles files;
  std::unique_ptr<testing::TestProgram<LoadWatchingBackend>> run;
};

TEST_F(IndexFlowTest, AnIndexIsLoadedOnceForReportsOfTheSameFile) {
  // Player / Master twice (bar and entry, sort order 1, tag the first player and finish,
  // no zip order, blank lines 0, to the screen, leave the viewer), then Adult / Master; the
  // script ends at Adult's sort-order menu.
  const std::string playerMaster = "Enter Enter  Enter  Enter F9  Enter  Enter  \"2\" Esc  ";
  Run(playerMaster + playerMaster + "\"A\" \"M\"");

  EXPECT_EQ(run->backend.loadsSeen, 2);
  EXPECT_EQ(run->p.indexLoads, 2);
  EXPECT_EQ(run->backend.loadingAttr, ctx.highlightAttr);
  EXPECT_EQ(ctx.recordCount[kAdults], 80) << "the master record was read at start-up";
  EXPECT_EQ(run->p.loadedIndexFile, kAdults);
  EXPECT_EQ(run->p.indexCount, 80);
  EXPECT_EQ(run->p.indexOrder, ctx.adultIndexOrder);
  EXPECT_EQ(run->p.nameColumn, 3);
  const std::string adults = IndexFile(kAdults);
  ASSERT_EQ(adults.size(), 80u * 69u);
  EXPECT_EQ(run->p.indexBytes, 80 * 69);
  EXPECT_TRUE(std::equal(adults.begin(), adults.end(), run->p.indexImage.data(),
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
  EXPECT_EQ(ctx.currentPath, dataDir + "ADULTS.DBI");
  EXPECT_EQ(testing::ShownMessage(run->backend.LastScreen()), "") << "no message on the way";
}

TEST_F(IndexFlowTest, SponsorsAreSearchedByTheirFirstColumn) {
  Run("\"S\" \"M\"");
  EXPECT_EQ(run->p.loadedIndexFile, kSponsors);
  EXPECT_EQ(run->p.indexCount, 40);
  EXPECT_EQ(run->p.indexBytes, static_cast<std::int32_t>(IndexFile(kSponsors).size()));
  EXPECT_EQ(run->p.nameColumn, 1);
}

TEST_F(IndexFlowTest, AMissingIndexIsReportedAndTheReportIsNotRun) {
  std::filesystem::remove(dataDir + "PLAYER.DBI");
  // The script ends while the message box waits.
  Run("Enter Enter");
  const std::string expected = " ERROR no 2 on File: " + dataDir + "PLAYER.DBI - NOT FOUND";
  ASSERT_LE(expected.size(), 72u) << "the league folder is too long for the message line";
  EXPECT_EQ(testing::ShownMessage(run->backend.LastScreen()), expected);
  EXPECT_EQ(run->backend.loadsSeen, 0) << "nothing to load from";

  // A key closes the box and the main menu is back; the next Player report tries again.
  Run("Enter Enter Enter Enter Enter");
  EXPECT_EQ(run->p.loadedIndexFile, -1) << "left so by the first try";
  EXPECT_EQ(run->p.indexLoads, 2);
  EXPECT_EQ(testing::ShownMessage(run->backend.LastScreen()), expected);
}

class PrepareFileTest : public IndexFlowTest {
 protected:
  void SetUp() override {
    IndexFlowTest::SetUp();
    testing::Restart(run, ctx, files, "");
    run->p.indexDir = dataDir;
    ctx.playerIndexOrder = 1;
    ctx.adultIndexOrder = 1;
    ctx.recordCount[kPlayer] = 300;
    ctx.maxRecords[kPlayer] = 500;
  }
};

TEST_F(PrepareFileTest, AnIndexAlreadyThereIsLeftAsItIs) {
  Program& p = run->p;
  ctx.currentFile = kPlayer;
  PrepareFile(p);
  ASSERT_EQ(p.loadedIndexFile, kPlayer);
  EXPECT_EQ(p.indexOrder, 1);
  // As if the operator had chosen another order since.
  p.indexOrder = 4;
  p.nameColumn = 28;
  PrepareFile(p);
  EXPECT_EQ(p.indexLoads, 1);
  EXPECT_EQ(p.indexOrder, 4);
  EXPECT_EQ(p.nameColumn, 28);
}

TEST_F(PrepareFileTest, AFailedLoadAbandonsToTheMainLoop) {
  Program& p = run->p;
  ctx.currentFile = kPlayer;
  ctx.memoryBytes = 0;
  run->backend = LoadWatchingBackend("Enter");
  EXPECT_THROW(PrepareFile(p), Abandon);
  EXPECT_EQ(p.loadedIndexFile, -1);
  EXPECT_TRUE(p.indexImage.empty());
}

}  // namespace
}  // namespace vevuz1
