#pragma once
// What signals do to the terminal. SIGINT, SIGTERM and SIGHUP only raise a flag and wake
// the waiting loop, which ends the program by throwing Terminated, so the terminal is put
// back on the normal way out. A crash puts back what it can from the handler itself:
// bytes captured at start-up that leave full-screen mode, and the saved terminal modes.

#include <signal.h>
#include <termios.h>

#include <array>
#include <string_view>
#include <vector>

#include "platform/unique_fd.h"

namespace vevuz1 {

class TerminalSignals {
 public:
  // ttyFd gets saved back on a crash; outFd receives the reset bytes.
  TerminalSignals(int ttyFd, int outFd, const termios& saved);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // The bytes a crash writes before it puts the modes back; longer ones are cut.
  void SetResetSequence(std::string_view bytes);

  // Readable whenever a signal has arrived since the last DrainWake.
  int WakeFd() const { return wakeRead_.get(); }
  void DrainWake();

  // The termination signal that arrived (0: none). It stays set: a program that has
  // been told to end does not go back to waiting.
  int Termination() const;
  // Whether the window changed size since the last call.
  bool TakeResize();

 private:
  static constexpr std::array<int, 10> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGSEGV,
                                                   SIGBUS, SIGFPE,  SIGILL, SIGABRT,  SIGQUIT};

  std::array<struct sigaction, kSignals.size()> previous_{};
  stack_t previousStack_{};
  UniqueFd wakeRead_;
  UniqueFd wakeWrite_;
  std::vector<char> altStack_;
  bool ownStack_ = false;
};

}  // namespace vevuz1
