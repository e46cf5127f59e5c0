// The crash path of the terminal's signal handlers, on a pseudo-terminal in a child
// process: whatever signal ends the program, the terminal gets the reset bytes and its
// saved modes back, and the program ends by that signal.

#include "platform/terminal_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "platform/unique_fd.h"

namespace vevuz1 {
namespace {

constexpr char kReset[] = "<RESET>";

struct Ending {
  bool bySignal = false;
  int signal = 0;
  std::string written;     // what reached the terminal
  bool linesBack = false;  // canonical input and echo again
};

// Runs `act` in a child that holds the terminal's handlers with the pseudo-terminal put in
// raw mode, as the full screen has it.
Ending RunChild(void (*act)()) {
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {};
  UniqueFd masterFd(master), slaveFd(slave);
  termios saved{};
  ::tcgetattr(slave, &saved);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The signals that dump core leave no core file behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    {
      TerminalSignals signals(slave, slave, saved);
      signals.SetResetSequence(kReset);
      termios raw = saved;
      cfmakeraw(&raw);
      ::tcsetattr(slave, TCSANOW, &raw);
      act();
    }
    ::_exit(0);
  }
  Ending ending;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ending.bySignal = WIFSIGNALED(status);
  ending.signal = ending.bySignal ? WTERMSIG(status) : 0;
  char buffer[256];
  pollfd ready{master, POLLIN, 0};
  while (::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    ending.written.append(buffer, static_cast<std::size_t>(n));
  }
  termios now{};
  ::tcgetattr(slave, &now);
  ending.linesBack = (now.c_lflag & ICANON) && (now.c_lflag & ECHO);
  return ending;
}

int gSignal = 0;

TEST(TerminalSignalsTest, EverySignalThatEndsTheProgramPutsTheTerminalBackFirst) {
  std::vector<int> signals = TerminalSignals::CrashSignals();
  for (int sig : {SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGPIPE, SIGTRAP, SIGSYS, SIGVTALRM, SIGPROF,
                  SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX, SIGSEGV, SIGQUIT}) {
    EXPECT_NE(std::find(signals.begin(), signals.end(), sig), signals.end())
        << "not handled: " << strsignal(sig);
  }
  for (int sig : signals) {
    SCOPED_TRACE(strsignal(sig));
    gSignal = sig;
    const Ending ending = RunChild([] { ::raise(gSignal); });
    EXPECT_TRUE(ending.bySignal);
    EXPECT_EQ(ending.signal, sig);
    EXPECT_NE(ending.written.find(kReset), std::string::npos) << ending.written;
    EXPECT_TRUE(ending.linesBack);
  }
}

// A second termination signal before the program got back to a wait to end itself (a
// logout sends SIGTERM and then SIGHUP) ends it at once, the terminal put back as well.
TEST(TerminalSignalsTest, TwoTerminationsInARowEndTheProgramAtOnceWithTheTerminalBack) {
  const Ending ending = RunChild([] {
    ::raise(SIGTERM);
    ::raise(SIGHUP);
    // Still here: the first only set the flag, and the second did not end the program.
    ::_exit(3);
  });
  EXPECT_TRUE(ending.bySignal);
  EXPECT_EQ(ending.signal, SIGHUP);
  EXPECT_NE(ending.written.find(kReset), std::string::npos) << ending.written;
  EXPECT_TRUE(ending.linesBack);
}

// A signal the program was started with ignored stays ignored.
TEST(TerminalSignalsTest, ASignalIgnoredFromTheStartStaysIgnored) {
  struct sigaction old {};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGUSR1, &ignore, &old);
  const std::vector<int> signals = TerminalSignals::CrashSignals();
  ::sigaction(SIGUSR1, &old, nullptr);
  EXPECT_EQ(std::find(signals.begin(), signals.end(), SIGUSR1), signals.end());
  EXPECT_NE(std::find(signals.begin(), signals.end(), SIGSEGV), signals.end());
}

}  // namespace
}  // namespace vevuz1
