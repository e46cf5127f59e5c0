/*
 * Runs one command at a time behind a pipe. Start spawns it and hands the caller the writing end
 * of its input; the caller then looks at Ended and ReadErrors while it writes or waits, and End
 * stops, reaps and logs it. A pid_ above 0 marks a command not yet reaped. End sets it back to 0,
 * so a second End does nothing and Start can be used again.
 */
#include "platform/printer_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/spawn_process.h"

namespace vevuz1 {
namespace {

// How long a command told to end (SIGTERM) may take before the group is killed.
constexpr int kGraceMs = 1000;

bool MakeNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string HowItEnded(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "ended";
}

}  // namespace

PrinterCommand::~PrinterCommand() {
  End("the report was given up");
}

int PrinterCommand::Start(const std::string& path, const std::vector<std::string>& words,
                          std::string shown, UniqueFd& input) {
  if (pid_ > 0 || words.empty()) return EBUSY;
  int in[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return errno;
  UniqueFd inRead(in[0]), inWrite(in[1]);
  if (::pipe2(err, O_CLOEXEC) != 0) return errno;
  UniqueFd errRead(err[0]), errWrite(err[1]);
  UniqueFd devNull(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  if (!devNull) return errno;

  SpawnOptions options;
  options.argv = words;
  options.path = path;
  options.ownGroup = true;
  options.dieWithParent = true;
  options.stdinFd = inRead.get();
  options.stdoutFd = devNull.get();
  options.stderrFd = errWrite.get();
  const pid_t pid = SpawnProcess(options);
  if (pid < 0) return -pid;
  pid_ = pid;
  shown_ = std::move(shown);
  // The command has its own copies of these ends. Kept open here, they would stop a write from
  // failing with EPIPE once the readers are gone, and errors_ from ever reaching its end.
  inRead.Reset();
  errWrite.Reset();
  endFd_.Reset(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  if (!MakeNonBlocking(inWrite.get()) || !MakeNonBlocking(errRead.get())) {
    // Saved first, because the calls inside End can change errno.
    const int e = errno;
    End("it could not be started");
    return e;
  }
  // Stored only once it is non-blocking, since ReadErrors reads until EAGAIN.
  errors_ = std::move(errRead);
  input = std::move(inWrite);
  return 0;
}

bool PrinterCommand::Ended() const {
  if (pid_ <= 0) return true;
  siginfo_t info{};
  // WNOWAIT leaves the status for the waitpid in End. A command still running leaves si_pid at 0;
  // an error other than EINTR counts as ended, so waiting loops finish.
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    return errno != EINTR;
  }
  return info.si_pid != 0;
}

void PrinterCommand::ReadErrors() {
  if (!errors_) return;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(errors_.get(), buffer, sizeof buffer);
    if (got > 0) {
      tail_.Add(std::string_view(buffer, static_cast<std::size_t>(got)));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // The end of the stream, or an error: nothing more will come; merely nothing for now.
    if (got == 0 || errno != EAGAIN) errors_.Reset();
    return;
  }
}

int PrinterCommand::End(std::string_view why) {
  if (pid_ <= 0) return -1;
  // Taken before any signal is sent, to tell a command that ended by itself from one ended here.
  const bool ranOn = !Ended();
  if (ranOn) {
    ::kill(-pid_, SIGTERM);
    for (int waited = 0; waited < kGraceMs && !Ended(); waited += 10) {
      pollfd end{endFd_.get(), POLLIN, 0};
      ::poll(&end, endFd_ ? 1 : 0, 10);
      // Keeps a command that is blocked on a full error pipe from using up the grace time.
      ReadErrors();
    }
  }
  // The command, had it not ended, and whatever it left in its group; the command itself,
  // a zombie or not, keeps the group's number from being given to anyone else meanwhile.
  ::kill(-pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = 0;
  endFd_.Reset();
  ReadErrors();
  errors_.Reset();
  const std::string lines = tail_.Lines();
  if (!lines.empty()) {
    AppendPrinterLog("|" + shown_,
                     ranOn ? "ended by the program: " + std::string(why) : HowItEnded(status),
                     lines);
  }
  tail_ = ErrorTail{};
  if (ranOn || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace vevuz1
