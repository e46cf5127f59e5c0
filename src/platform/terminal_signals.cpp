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
volatile std::sig_atomic_t gContinued = 0;
volatile std::sig_atomic_t gWakeFd = -1;
volatile std::sig_atomic_t gInstalled = 0;

constexpr std::size_t kMaxReset = 512;
struct CrashRecord {
  int ttyFd = -1;
  int outFd = -1;
  termios modes{};
  char reset[kMaxReset] = {};
  volatile std::sig_atomic_t resetLength = 0;
  // What a stop takes back on SIGCONT: the program's own modes and the bytes that enter
  // full-screen mode again.
  termios programModes{};
  volatile std::sig_atomic_t haveProgramModes = 0;
  char enter[kMaxReset] = {};
  volatile std::sig_atomic_t enterLength = 0;
  // 1 while a child process has the terminal: its modes are not the program's to change.
  volatile std::sig_atomic_t handedOver = 0;
};
CrashRecord gCrash;

// Copies bytes into one of the record's buffers; the length goes to 0 first and back
// last, so a handler meanwhile never writes half old, half new bytes.
void StoreBytes(char* to, volatile std::sig_atomic_t& length, std::string_view bytes) {
  length = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const std::size_t n = std::min(bytes.size(), kMaxReset);
  std::memcpy(to, bytes.data(), n);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  length = static_cast<std::sig_atomic_t>(n);
}

void Wake(char why) {
  int fd = gWakeFd;
  if (fd >= 0) {
    // A full pipe already wakes the loop: losing this byte loses nothing.
    [[maybe_unused]] ssize_t n = ::write(fd, &why, 1);
  }
}

// Only async-signal-safe calls from here on.
void WriteBytes(const char* p, std::size_t left) {
  while (left > 0 && gCrash.outFd >= 0) {
    ssize_t n = ::write(gCrash.outFd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void PutTerminalBack() {
  WriteBytes(gCrash.reset, static_cast<std::size_t>(gCrash.resetLength));
  if (gCrash.ttyFd >= 0) ::tcsetattr(gCrash.ttyFd, TCSANOW, &gCrash.modes);
}

void TakeTerminalAgain() {
  if (gCrash.ttyFd >= 0 && gCrash.haveProgramModes)
    ::tcsetattr(gCrash.ttyFd, TCSANOW, &gCrash.programModes);
  WriteBytes(gCrash.enter, static_cast<std::size_t>(gCrash.enterLength));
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

// A stop (kill -TSTP; the keyboard's own suspend character is a key of the program's)
// leaves the terminal to the shell as the program found it, mouse reports, keypad mode,
// alternate screen and hidden cursor undone, and takes it back when the program goes on.
extern "C" void OnStop(int sig) {
  int savedErrno = errno;
  const bool ours = gCrash.handedOver == 0;
  if (ours) PutTerminalBack();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  struct sigaction mine {};
  ::sigaction(sig, &fallback, &mine);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, sig);
  sigset_t old;
  // Blocked while this handler runs: pending now, it stops the program once let through.
  ::raise(sig);
  ::sigprocmask(SIG_UNBLOCK, &stop, &old);
  // SIGCONT: going on.
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  ::sigaction(sig, &mine, nullptr);
  if (ours) {
    TakeTerminalAgain();
    // The window may have changed meanwhile, and the shell has drawn over it anyway.
    gResized = 1;
    gContinued = 1;
    Wake('c');
  }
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
  gContinued = 0;
  gCrash.resetLength = 0;
  gCrash.enterLength = 0;
  gCrash.haveProgramModes = 0;
  gCrash.handedOver = 0;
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
  install(SIGTSTP, OnStop, SA_RESTART);
  for (int sig : CrashSignals()) install(sig, OnCrash, SA_ONSTACK | SA_RESETHAND);
  gInstalled = 1;
}

TerminalSignals::~TerminalSignals() {
  for (const auto& [sig, previous] : previous_) ::sigaction(sig, &previous, nullptr);
  if (ownStack_) ::sigaltstack(&previousStack_, nullptr);
  gWakeFd = -1;
  gCrash.resetLength = 0;
  gCrash.enterLength = 0;
  gCrash.haveProgramModes = 0;
  gCrash.ttyFd = -1;
  gCrash.outFd = -1;
  gInstalled = 0;
}

void TerminalSignals::SetResetSequence(std::string_view bytes) {
  StoreBytes(gCrash.reset, gCrash.resetLength, bytes);
}

void TerminalSignals::SetResumeState(const termios& programModes, std::string_view enterBytes) {
  gCrash.haveProgramModes = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gCrash.programModes = programModes;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gCrash.haveProgramModes = 1;
  StoreBytes(gCrash.enter, gCrash.enterLength, enterBytes);
}

void TerminalSignals::SetHandedOver(bool handedOver) {
  gCrash.handedOver = handedOver ? 1 : 0;
}

bool TerminalSignals::TakeContinued() {
  if (!gContinued) return false;
  gContinued = 0;
  return true;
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
