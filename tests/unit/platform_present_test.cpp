// When the platform shows the screen model: before every wait, and during work that polls
// the keyboard at most every kPresentEveryMicros, so that a long report shows its progress.

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/screen_ops.h"
#include "support/null_backend.h"

namespace vevuz1 {
namespace {

TEST(PlatformPresentTest, PollsShowTheScreenAtABoundedRateAndWaitsAlways) {
  testing::NullBackend backend;
  Platform io(backend);
  struct Step {
    const char* what;
    std::int64_t at;  // the clock, in microseconds
    bool wait;        // a wait before the poll
    bool shown;       // the screen as the step changed it is what the terminal shows
  };
  const Step steps[] = {
      {"the first poll", 0, false, true},
      {"a poll soon after", 10000, false, false},
      {"just before the interval is up", 49999, false, false},
      {"the interval is up", 50000, false, true},
      {"polling on without a wait", 50001, false, false},
      {"a wait, however soon", 60000, true, true},
      {"a poll soon after the wait", 70000, false, false},
      {"the interval after the wait", 110000, false, true},
  };
  backend.keys.assign(1, InputEvent::Key('x', 0));
  int presents = 0;
  char mark = 'A';
  for (const Step& step : steps) {
    backend.now = step.at;
    PutText(io.screen(), std::string(1, mark), 1, 1, 0x07);
    if (step.wait) io.WaitInput();
    io.GetKey();
    presents += step.shown ? 1 : 0;
    EXPECT_EQ(backend.presents, presents) << step.what;
    EXPECT_EQ(backend.shown.At(1, 1).ch == static_cast<std::uint8_t>(mark), step.shown)
        << step.what;
    ++mark;
  }
}

}  // namespace
}  // namespace vevuz1
