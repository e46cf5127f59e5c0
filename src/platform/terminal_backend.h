#pragma once
// The backend of a real terminal, through ncursesw: the screen model drawn in the 16 text
// colours with code page 437 as Unicode, keys and xterm mouse reports decoded from the
// bytes the terminal sends, and the terminal always put back as it was found.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace vevuz1 {

class TerminalBackend : public Backend {
 public:
  // The program's own terminal: standard input and output, the type from TERM.
  TerminalBackend();
  // Any terminal, such as one side of a pseudo-terminal: inFd must be a terminal, outFd is
  // where the drawing goes (often the same terminal), term its terminfo type.
  // Throws std::runtime_error, with a message for the operator, when that cannot work.
  TerminalBackend(int inFd, int outFd, std::string term);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const Screen& screen, const PointerView& pointer) override;
  bool Wait(int timeoutMs, std::vector<InputEvent>& events) override;
  void Poll(std::vector<InputEvent>& events) override;
  bool WaitDevice(std::span<pollfd> fds, int timeoutMs, std::vector<InputEvent>& events) override;
  void Sleep(std::int64_t micros) override;
  std::int64_t NowMicros() override;

  void Beep() override;
  void ErrorBeep() override;
  void Tone(int hz, int ms) override;
  bool HasMouse() override;
  bool PointerFollowsHand() override { return true; }

  void Suspend() override;
  void Resume() override;
  void ShowOnNormalScreen(std::string_view text) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vevuz1
