#include "platform/batch_backend.h"

#include <ctime>

#include "platform/text_services.h"

namespace vevuz1 {

bool BatchBackend::Wait(int, std::vector<InputEvent>&) {
  throw NoOperator{};
}

std::int64_t BatchBackend::NowMicros() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // The pauses the program asked for count as spent, so that whatever watches the clock
  // across them sees them pass.
  return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000 + slept_;
}

bool BatchBackend::TakeMessage(std::string_view text) {
  std::string message(text);
  TrimSpaces(message, kTrimLeading | kTrimTrailing);
  messages_.push_back(std::move(message));
  return true;
}

}  // namespace vevuz1
