#include "platform/batch_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/colours.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

TEST(BatchBackendTest, AMessageBoxIsTakenAsItsWholeTextAndNothingIsWaitedFor) {
  BatchBackend backend;
  Platform io(backend);
  const Screen before = io.screen();
  const std::string longText = "  " + std::string(80, 'X') + " END ";
  MessageBox(io, Colours{}, std::string_view(" PRINTER NOT READY - PLEASE CORRECT! "));
  MessageBox(io, Colours{}, std::string_view(longText));
  // Nothing was drawn: a box that is not shown leaves no trace on the screen model.
  EXPECT_TRUE(io.screen().Cells() == before.Cells());
  const std::vector<std::string> expected = {"PRINTER NOT READY - PLEASE CORRECT!",
                                             std::string(80, 'X') + " END"};
  EXPECT_EQ(backend.Messages(), expected);
}

TEST(BatchBackendTest, AQuestionNobodyCanAnswerEndsTheRunInsteadOfWaiting) {
  BatchBackend backend;
  Platform io(backend);
  EXPECT_THROW(io.WaitKeyOrClick(), NoOperator);
  EXPECT_THROW(io.WaitInput(1000), NoOperator);
  // A poll finds no key and returns at once.
  EXPECT_EQ(io.GetKey().ascii, 0);
}

TEST(BatchBackendTest, ThePausesOfTheScreenAreCountedNotWaitedOut) {
  BatchBackend backend;
  const std::int64_t before = backend.NowMicros();
  // An hour of pauses: a run that slept them would never end in a test.
  for (int i = 0; i < 3600; ++i) backend.Sleep(1'000'000);
  EXPECT_GE(backend.NowMicros() - before, 3'600'000'000LL);
}

}  // namespace
}  // namespace vevuz1
