/*
 * Checks the message box that ReportFileError shows for a file error code, with a null backend
 * that keeps what was presented and hands out queued keys. A nonzero code must show its text, take
 * one key and leave the screen as it was; code zero must do nothing visible or audible.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/program.h"
#include "shell/report_file_error.h"
#include "support/null_backend.h"
#include "support/shown_message.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

class ReportFileErrorTest : public ::testing::Test, protected testing::TestProgram<> {
 protected:
};

TEST_F(ReportFileErrorTest, WordsTheCodeAfterThePath) {
  struct Case {
    int code;
    const char* message;
  };
  // The number has a sign place, so -1 reads "no-1" and 1 reads "no 1". Codes without words of
  // their own, such as 31, end after the path.
  const Case cases[] = {
      {-1, " ERROR no-1 on File: /league/PLAYER.DBI - DISK FULL"},
      {1, " ERROR no 1 on File: /league/PLAYER.DBI"},
      {2, " ERROR no 2 on File: /league/PLAYER.DBI - NOT FOUND"},
      {3, " ERROR no 3 on File: /league/PLAYER.DBI - PATH NOT FOUND"},
      {4, " ERROR no 4 on File: /league/PLAYER.DBI - TOO MANY DOS FILES"},
      {5, " ERROR no 5 on File: /league/PLAYER.DBI - ACCESS DENIED"},
      {6, " ERROR no 6 on File: /league/PLAYER.DBI - BAD HANDLE"},
      {15, " ERROR no 15 on File: /league/PLAYER.DBI - INVALID DRIVE"},
      {31, " ERROR no 31 on File: /league/PLAYER.DBI"},
      {-2, " ERROR no-2 on File: /league/PLAYER.DBI"},
  };
  for (const Case& c : cases) {
    // Queued before the call, because the box takes the key before ReportFileError returns.
    backend.keys.push_back(InputEvent::Key(13, 0));
    ReportFileError(p, c.code, "/league/PLAYER.DBI");
    EXPECT_EQ(testing::ShownMessage(backend.shown), c.message) << c.code;
    EXPECT_TRUE(backend.keys.empty()) << "the box waits for a key: " << c.code;
    EXPECT_EQ(testing::ShownMessage(io.screen()), "") << "the screen is put back";
  }
}

TEST_F(ReportFileErrorTest, CodeZeroShowsNothing) {
  ReportFileError(p, 0, "/league/PLAYER.DBI");
  EXPECT_EQ(backend.presents, 0);
  EXPECT_TRUE(backend.log.empty()) << "no beep";
}

}  // namespace
}  // namespace vevuz1
