#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vevuz1 {
namespace {

// A signal handler can reach nothing but static storage, so what the handlers need lives
// here. The crash record is filled in before the handlers go in (the reset bytes before
// their length), and the handlers only read it.
volatile std::sig_atomic_t gTermination = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gWakeFd = -1;
volatile std::sig_atomic_t gInstalled = 0;

constexpr std::size_t kMaxReset = 512;
struct CrashRecord {
  int ttyFd = -1;
  int outFd = -1;
  termios modes{};
  char reset[kMaxReset] = {};
  volatile std::sig_atomic_t resetLength = 0;
};
CrashRecord gCrash;

void Wake(char why) {
  int fd = gWakeFd;
  if (fd >= 0) {
    // A full pipe already wakes the loop: losing this byte loses nothing.
    [[maybe_unused]] ssize_t n = ::write(fd, &why, 1);
  }
}

// Only async-signal-safe calls from here on.
void PutTerminalBack() {
  std::size_t left = static_cast<std::size_t>(gCrash.resetLength);
  const char* p = gCrash.reset;
  while (left > 0 && gCrash.outFd >= 0) {
    ssize_t n = ::write(gCrash.outFd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (gCrash.ttyFd >= 0) ::tcsetattr(gCrash.ttyFd, TCSANOW, &gCrash.modes);
}

void DieOf(int sig) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(sig, &fallback, nullptr);
  // Blocked while this handler runs, so it strikes as soon as the handler returns.
  ::raise(sig);
}

extern "C" void OnTermination(int sig) {
  int savedErrno = errno;
  if (gTermination != 0) {
    // Told twice: the program did not get back to a wait to end itself, so end it here.
    PutTerminalBack();
    DieOf(sig);
  } else {
    gTermination = sig;
    Wake('t');
  }
  errno = savedErrno;
}

extern "C" void OnResize(int) {
  int savedErrno = errno;
  gResized = 1;
  Wake('w');
  errno = savedErrno;
}

extern "C" void OnCrash(int sig) {
  PutTerminalBack();
  DieOf(sig);
}

bool IsCrash(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGABRT ||
         sig == SIGQUIT;
}

}  // namespace

TerminalSignals::TerminalSignals(int ttyFd, int outFd, const termios& saved) {
  if (gInstalled) throw std::logic_error("the terminal's signals are handled twice");

  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("cannot make the signal pipe: ") + std::strerror(errno));
  wakeRead_.Reset(fds[0]);
  wakeWrite_.Reset(fds[1]);

  gTermination = 0;
  gResized = 0;
  gCrash.resetLength = 0;
  gCrash.ttyFd = ttyFd;
  gCrash.outFd = outFd;
  gCrash.modes = saved;
  gWakeFd = wakeWrite_.get();

  // A stack overflow has no stack left for its handler: give the crash handler its own.
  altStack_.resize(std::max<std::size_t>(SIGSTKSZ, 64 * 1024));
  stack_t stack{};
  stack.ss_sp = altStack_.data();
  stack.ss_size = altStack_.size();
  ownStack_ = ::sigaltstack(&stack, &previousStack_) == 0;

  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    int sig = kSignals[i];
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (sig == SIGWINCH) {
      action.sa_handler = OnResize;
      action.sa_flags = SA_RESTART;
    } else if (IsCrash(sig)) {
      action.sa_handler = OnCrash;
      action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    } else {
      action.sa_handler = OnTermination;
      action.sa_flags = SA_RESTART;
    }
    ::sigaction(sig, &action, &previous_[i]);
  }
  gInstalled = 1;
}

TerminalSignals::~TerminalSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    ::sigaction(kSignals[i], &previous_[i], nullptr);
  if (ownStack_) ::sigaltstack(&previousStack_, nullptr);
  gWakeFd = -1;
  gCrash.resetLength = 0;
  gCrash.ttyFd = -1;
  gCrash.outFd = -1;
  gInstalled = 0;
}

void TerminalSignals::SetResetSequence(std::string_view bytes) {
  // The length goes to 0 first and back last, so a crash meanwhile never writes half
  // old, half new bytes.
  gCrash.resetLength = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::size_t n = std::min(bytes.size(), kMaxReset);
  std::memcpy(gCrash.reset, bytes.data(), n);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gCrash.resetLength = static_cast<std::sig_atomic_t>(n);
}

void TerminalSignals::DrainWake() {
  char buffer[64];
  while (::read(wakeRead_.get(), buffer, sizeof buffer) > 0) {
  }
}

int TerminalSignals::Termination() const {
  return gTermination;
}

bool TerminalSignals::TakeResize() {
  if (!gResized) return false;
  gResized = 0;
  return true;
}

}  // namespace vevuz1
