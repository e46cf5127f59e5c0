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

// The program's own faults and the operator's quit and abort: handled whatever the
// starting disposition, since ignoring a fault would only make it strike again.
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

// Every other signal whose default action ends the process (SIGXFSZ aside, which the
// program ignores so that a write past a file size limit fails instead).
std::vector<int> OtherFatalSignals() {
  std::vector<int> signals = {SIGTRAP, SIGSYS,    SIGUSR1, SIGUSR2, SIGALRM,
                              SIGXCPU, SIGVTALRM, SIGPROF, SIGPIPE, SIGIO};
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
  // The C library keeps the real-time signals below SIGRTMIN for itself.
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
  return signals;
}

bool IgnoredNow(int sig) {
  struct sigaction current {};
  return ::sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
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

  const auto install = [&](int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = handler;
    action.sa_flags = flags;
    struct sigaction previous {};
    if (::sigaction(sig, &action, &previous) == 0) previous_.emplace_back(sig, previous);
  };
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) install(sig, OnTermination, SA_RESTART);
  install(SIGWINCH, OnResize, SA_RESTART);
  for (int sig : CrashSignals()) install(sig, OnCrash, SA_ONSTACK | SA_RESETHAND);
  gInstalled = 1;
}

TerminalSignals::~TerminalSignals() {
  for (const auto& [sig, previous] : previous_) ::sigaction(sig, &previous, nullptr);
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

std::vector<int> TerminalSignals::CrashSignals() {
  std::vector<int> signals(std::begin(kFaults), std::end(kFaults));
  // A signal ignored from the start (nohup, a shell's background job) stays ignored.
  for (int sig : OtherFatalSignals())
    if (!IgnoredNow(sig)) signals.push_back(sig);
  return signals;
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
