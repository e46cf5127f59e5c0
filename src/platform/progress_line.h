#pragma once
// One line on a terminal written over and over as a long job goes on, the way a command
// line tool shows how far it has got. On a descriptor that is not a terminal (a log file,
// a pipe, a cron job's mail) nothing is written at all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vevuz1 {

class ProgressLine {
 public:
  // Shown on fd when it is a terminal.
  explicit ProgressLine(int fd);
  // For a test: shown on fd when `terminal` says so.
  ProgressLine(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { Clear(); }

  // Puts `text` in place of the line shown, unless the last one went up less than
  // kEveryMicros before nowMicros: a terminal needs no more to look alive, and the job
  // spends nothing on it. `now` false lets a text through whenever it comes.
  void Show(std::string_view text, std::int64_t nowMicros, bool now = false);
  // Blanks the line, leaving the cursor at its start, so what follows starts clean.
  void Clear();

  static constexpr std::int64_t kEveryMicros = 100000;

 private:
  void Put(const std::string& bytes);

  int fd_;
  bool terminal_;
  std::size_t shown_ = 0;  // characters on the line now
  std::int64_t lastMicros_ = INT64_MIN;
};

}  // namespace vevuz1
