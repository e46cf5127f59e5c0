#pragma once
// What signals do to the terminal. SIGINT, SIGTERM and SIGHUP only raise a flag and wake
// the waiting loop, which ends the program by throwing Terminated, so the terminal is put
// back on the normal way out. Every other signal whose default is to end the program (a
// crash, or one such as SIGUSR1 or SIGALRM sent from outside) puts back what it can from
// the handler itself: bytes captured at start-up that leave full-screen mode, and the saved
// terminal modes; then the signal ends the program as it would have. A stop (SIGTSTP) does
// the same before it stops the program, and takes full-screen mode back on SIGCONT.

#include <signal.h>
#include <termios.h>

#include <string_view>
#include <utility>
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
  // What a stop (SIGTSTP) puts back when the program goes on: the program's terminal
  // modes and the bytes that enter full-screen mode (a stop leaves it as a crash does).
  void SetResumeState(const termios& programModes, std::string_view enterBytes);
  // While a child process has the terminal, a stop leaves the terminal alone.
  void SetHandedOver(bool handedOver);
  // Whether the program went on after a stop since the last call; the window then counts
  // as resized too, so that the next wait redraws it whole.
  bool TakeContinued();

  // Readable whenever a signal has arrived since the last DrainWake.
  int WakeFd() const { return wakeRead_.get(); }
  void DrainWake();

  // The termination signal that arrived (0: none). It stays set: a program that has
  // been told to end does not go back to waiting.
  int Termination() const;
  // Whether the window changed size since the last call.
  bool TakeResize();

  // The signals that end the program by the crash path: the faults, SIGQUIT and SIGABRT
  // always, the others unless they were ignored when the program started.
  static std::vector<int> CrashSignals();

 private:
  std::vector<std::pair<int, struct sigaction>> previous_;
  stack_t previousStack_{};
  UniqueFd wakeRead_;
  UniqueFd wakeWrite_;
  std::vector<char> altStack_;
  bool ownStack_ = false;
};

}  // namespace vevuz1
