#pragma once
// The backend of a report run from the command line: nothing is shown and nobody is at the
// keyboard. The screen model is kept up as always but never presented, a poll finds no
// key, and the message boxes are taken as texts for the caller to pass on. Time is the
// system's, except that the screen's pauses are not waited out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace vevuz1 {

// Thrown by a wait of the batch backend: the program asked for an answer that nobody can
// give. Deliberately not a std::exception, so that no error handler takes it for a
// failure of the report itself.
struct NoOperator {};

class BatchBackend : public Backend {
 public:
  void Present(const Screen&, const PointerView&) override {}
  bool Wait(int timeoutMs, std::vector<InputEvent>& events) override;
  void Poll(std::vector<InputEvent>&) override {}
  void Sleep(std::int64_t micros) override { slept_ += micros; }
  std::int64_t NowMicros() override;

  void Beep() override {}
  void ErrorBeep() override {}
  void Tone(int, int) override {}
  bool HasMouse() override { return false; }
  bool TakeMessage(std::string_view text) override;

  // The messages of the run so far, each without the blanks around it.
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::int64_t slept_ = 0;
  std::vector<std::string> messages_;
};

}  // namespace vevuz1
