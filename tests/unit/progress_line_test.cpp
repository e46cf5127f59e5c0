/*
 * Points a ProgressLine at a pipe and checks the exact bytes it writes when texts are shown,
 * cleared, shown too soon or sent where there is no terminal. Times are passed in as microseconds,
 * so no test has to wait.
 */
#include "platform/progress_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/unique_fd.h"

namespace vevuz1 {
namespace {

// A pipe the line is written into, and what has come out of it so far.
class Pipe {
 public:
  Pipe() {
    int fds[2];
    // Non-blocking, because the write end stays open: Taken's read loop then stops at an empty
    // pipe instead of hanging. Each call returns only what came since the last one.
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    read_.Reset(fds[0]);
    write_.Reset(fds[1]);
  }
  int fd() const { return write_.get(); }
  std::string Taken() {
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = ::read(read_.get(), buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    return out;
  }

 private:
  UniqueFd read_;
  UniqueFd write_;
};

TEST(ProgressLineTest, OnATerminalEachTextTakesThePlaceOfTheOneBefore) {
  Pipe pipe;
  {
    // A pipe is not a terminal, so true forces terminal behaviour.
    ProgressLine line(pipe.fd(), true);
    line.Show("players: 10 of 300", 0);
    EXPECT_EQ(pipe.Taken(), "\rplayers: 10 of 300\rplayers: 10 of 300");
    // A shorter text blanks the tail the longer one left.
    line.Show("x: 9", ProgressLine::kEveryMicros);
    // The old text has 18 characters and the new one 4, hence 14 blanks. Writing the text again
    // after them leaves the cursor right behind it.
    EXPECT_EQ(pipe.Taken(), "\rx: 9" + std::string(14, ' ') + "\rx: 9");
    line.Clear();
    EXPECT_EQ(pipe.Taken(), "\r    \r");
    line.Clear();
    EXPECT_EQ(pipe.Taken(), "") << "a blank line is not blanked again";
    line.Show("y", 3 * ProgressLine::kEveryMicros);
    EXPECT_EQ(pipe.Taken(), "\ry\ry");
  }
  EXPECT_EQ(pipe.Taken(), "\r \r") << "the line goes with its owner";
}

TEST(ProgressLineTest, TextsComingFasterThanATerminalNeedsAreLeftOutUnlessToldOtherwise) {
  Pipe pipe;
  ProgressLine line(pipe.fd(), true);
  line.Show("1", 1000);
  pipe.Taken();
  // One microsecond short of the interval, so it is dropped; the same moment with true is shown.
  line.Show("2", 1000 + ProgressLine::kEveryMicros - 1);
  EXPECT_EQ(pipe.Taken(), "");
  line.Show("3", 1000 + ProgressLine::kEveryMicros - 1, true);
  EXPECT_EQ(pipe.Taken(), "\r3\r3");
  line.Show("4", 1000 + 2 * ProgressLine::kEveryMicros);
  EXPECT_EQ(pipe.Taken(), "\r4\r4");
}

TEST(ProgressLineTest, NothingAtAllGoesWhereThereIsNoTerminal) {
  Pipe pipe;
  {
    ProgressLine line(pipe.fd());  // a pipe is no terminal
    line.Show("players: 1 of 3", 0, true);
    line.Show("players: 3 of 3", ProgressLine::kEveryMicros, true);
    line.Clear();
  }
  // Read after the inner block, so the destructor too must have written nothing.
  EXPECT_EQ(pipe.Taken(), "");
}

}  // namespace
}  // namespace vevuz1
