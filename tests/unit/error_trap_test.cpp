/*
 * Hands run-time errors to ErrorTrap on a test program and checks what the trap leaves behind. The
 * backend's copy of the shown screen must hold the message, and its log the beep. A report that
 * was under way must have its output state set back or its channel closed, with nothing left on
 * disk. Each test queues an Enter key before the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "output/report_channel.h"
#include "platform/pdf_printer.h"
#include "platform/run_time_error.h"
#include "platform/screen_ops.h"
#include "shell/error_trap.h"
#include "shell/program.h"
#include "support/null_backend.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

// Cuts the message out of screen row 23, from the program name to the last byte that is neither a
// blank nor 0xBA, the double frame line of code page 437. Without the name the whole row comes
// back, so a failed comparison shows what stood there.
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
    // The path is the same in each case, so the number alone decides whether it is shown: 53 and
    // 76 show it, 63, 7 and 61 do not.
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

// A PDF printer makes its file only when the report closes: a report brought down by an
// error leaves neither the PDF nor the file it was being written into.
TEST(ErrorTrapTest, AReportUnderWayToAPdfPrinterLeavesNoFile) {
  TempDir dir;
  PdfPrinterOptions options;
  options.path = dir / "report.pdf";
  options.font = MonospacedFont{};  // Courier does for this report
  auto printer = std::make_unique<PdfPrinter>(options);
  ASSERT_EQ(printer->Open(), 0);
  // Without a temporary file at this point, the empty folder checked at the end would prove
  // nothing.
  ASSERT_NE(printer->temporaryPath(), "");
  testing::TestProgram<> run;
  run.backend.keys.push_back(InputEvent::Key(13, 0));
  run.p.reportChannel.AttachPrinter(std::move(printer));
  run.p.reportChannel.Write("THE FIRST LINES OF THE REPORT\r\n");
  run.p.reportChannel.Flush();
  ErrorTrap(run.p, RunTimeError(kDeviceIoError));
  EXPECT_FALSE(run.p.reportChannel.IsOpen());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            0);
}

}  // namespace
}  // namespace vevuz1
