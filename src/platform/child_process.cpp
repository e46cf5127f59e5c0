/*
 * Runs a program either as a child that is waited for or in place of this process. The first way
 * ignores the keyboard's signals until the child has ended; the second changes this process's own
 * environment, execs, and undoes the changes if exec returns. Failures come back as errno values,
 * negated only in the first.
 */
#include "platform/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/child_signals.h"
#include "platform/spawn_process.h"

namespace vevuz1 {
namespace {

std::vector<char*> ArgvOf(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Keeps SIGINT and SIGQUIT away from this process while a child has the terminal, as a
// shell does for its foreground job.
class IgnoreInteractiveSignals {
 public:
  IgnoreInteractiveSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt_);
    sigaction(SIGQUIT, &ignore, &oldQuit_);
  }
  ~IgnoreInteractiveSignals() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGQUIT, &oldQuit_, nullptr);
  }
  IgnoreInteractiveSignals(const IgnoreInteractiveSignals&) = delete;
  IgnoreInteractiveSignals& operator=(const IgnoreInteractiveSignals&) = delete;

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldQuit_ {};
};

}  // namespace

int RunAndWait(const std::vector<std::string>& args) {
  if (args.empty()) return -EINVAL;
  // In force before the child starts; the destructor puts the old actions back on every return
  // below.
  IgnoreInteractiveSignals ignore;
  SpawnOptions options;
  options.argv = args;
  const pid_t pid = SpawnProcess(options);
  if (pid < 0) return pid;
  int status = 0;
  // A signal handled here can interrupt the wait while the child still runs, so EINTR waits again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -errno;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Death by signal is reported as a shell does: SIGKILL, 9, gives 137.
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

int ReplaceProcess(const std::string& path, const Environment& environment) {
  std::vector<std::pair<std::string, std::optional<std::string>>> before;
  const auto restore = [&] {
    for (const auto& [name, value] : before) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  };
  for (const auto& [name, value] : environment) {
    const char* old = std::getenv(name.c_str());
    // Copied before setenv, which may invalidate the pointer from getenv; nullopt marks a name to
    // unset again.
    before.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (setenv(name.c_str(), value.c_str(), 1) != 0) {
      const int err = errno;
      restore();
      return err;
    }
  }
  std::vector<char*> argv = ArgvOf({path});
  int err = 0;
  {
    const DefaultSignalsForExec defaults;
    execv(path.c_str(), argv.data());
    // Read inside the block, since the destructor of defaults makes system calls that may change
    // errno.
    err = errno;
  }
  restore();
  return err;
}

}  // namespace vevuz1
