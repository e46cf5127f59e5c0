#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "platform/screen_ops.h"
#include "shell/error_trap.h"
#include "shell/program.h"
#include "support/null_backend.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

std::string MessageRow(const Screen& s) {
  std::string row;
  for (int c = 1; c <= 80; ++c) row.push_back(static_cast<char>(s.At(23, c).ch));
  const std::size_t start = row.find(" VEVUZ1");
  const std::size_t end = row.find_last_not_of(" \xBA");
  return start == std::string::npos ? row : row.substr(start, end - start + 1);
}

TEST(ErrorTrapTest, ShowsTheNumberAndTextWithTheNameLineAndThePathWhereItHelps) {
  struct Case {
    int number;
    const char* shown;
  };
  const Case cases[] = {
      {63, " VEVUZ1 V1.90 - Error: 63 Bad record number"},
      {53, " VEVUZ1 V1.90 - Error: 53 File not found `league/PLAYER.DBI'"},
      {76, " VEVUZ1 V1.90 - Error: 76 Path not found `league/PLAYER.DBI'"},
      {7, " VEVUZ1 V1.90 - Error:  7 Out of memory"},
      {61, " VEVUZ1 V1.90 - Error: 61 Disk full"},
  };
  for (const Case& c : cases) {
    testing::TestProgram<> run;
    run.backend.keys.push_back(InputEvent::Key(13, 0));
    ErrorTrap(run.p, RunTimeError::OnFile(c.number, "league/PLAYER.DBI"));
    EXPECT_EQ(MessageRow(run.backend.shown), c.shown) << c.number;
    EXPECT_EQ(run.backend.log, std::vector<std::string>{"error-beep"});
  }
}

TEST(ErrorTrapTest, AReportUnderWayAsksForItsDestinationAgainAfterwards) {
  testing::TestProgram<> run;
  run.backend.keys.push_back(InputEvent::Key(13, 0));
  run.p.output.state = 3;
  ErrorTrap(run.p, RunTimeError(kDiskFull));
  EXPECT_EQ(run.p.output.state, 0);
}

}  // namespace
}  // namespace vevuz1
