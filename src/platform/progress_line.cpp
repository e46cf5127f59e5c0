#include "platform/progress_line.h"

#include <unistd.h>

#include "platform/write_all.h"

namespace vevuz1 {

ProgressLine::ProgressLine(int fd) : ProgressLine(fd, ::isatty(fd) == 1) {}

void ProgressLine::Show(std::string_view text, std::int64_t nowMicros, bool now) {
  if (!terminal_) return;
  if (!now && lastMicros_ != INT64_MIN && nowMicros - lastMicros_ < kEveryMicros) return;
  lastMicros_ = nowMicros;
  std::string bytes = "\r";
  bytes += text;
  // A shorter text leaves no tail of the longer one before it.
  if (text.size() < shown_) bytes.append(shown_ - text.size(), ' ');
  bytes += '\r';
  bytes += text;
  shown_ = text.size();
  Put(bytes);
}

void ProgressLine::Clear() {
  if (!terminal_ || shown_ == 0) return;
  Put("\r" + std::string(shown_, ' ') + "\r");
  shown_ = 0;
}

void ProgressLine::Put(const std::string& bytes) {
  // The line only tells how far the job has got: a terminal that takes none of it costs
  // the job nothing.
  WriteAll(fd_, bytes);
}

}  // namespace vevuz1
