#include "platform/spawn_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/child_signals.h"
#include "platform/unique_fd.h"

extern char** environ;

namespace vevuz1 {
namespace {

// Where the executable may be, in the order exec is to try them: the path itself, or each
// folder of PATH (the current one for an empty entry) with the name after it.
std::vector<std::string> Candidates(const SpawnOptions& options) {
  const std::string& name = options.path.empty() ? options.argv[0] : options.path;
  if (!options.path.empty() || name.find('/') != std::string::npos) return {name};
  const char* env = std::getenv("PATH");
  std::string_view path = env ? env : "/usr/local/bin:/usr/bin:/bin";
  std::vector<std::string> candidates;
  for (;;) {
    const std::size_t colon = path.find(':');
    const std::string_view folder = path.substr(0, colon);
    candidates.push_back((folder.empty() ? std::string(".") : std::string(folder)) + "/" + name);
    if (colon == std::string_view::npos) break;
    path.remove_prefix(colon + 1);
  }
  return candidates;
}

[[noreturn]] void Report(int fd, int error) {
  [[maybe_unused]] ssize_t n = ::write(fd, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

pid_t SpawnProcess(const SpawnOptions& options) {
  if (options.argv.empty()) return -EINVAL;
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -errno;
  UniqueFd reportRead(report[0]), reportWrite(report[1]);

  // Everything the child needs is made before the fork: after it only async-signal-safe
  // calls are made there.
  const std::vector<std::string> candidates = Candidates(options);
  std::vector<char*> argv;
  for (const std::string& word : options.argv) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();

  const pid_t pid = ::fork();
  if (pid < 0) return -errno;
  if (pid == 0) {
    if (options.ownGroup) ::setpgid(0, 0);
    if (options.dieWithParent) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(127);
    }
    ResetSignalsInChild();
    const int fds[] = {options.stdinFd, options.stdoutFd, options.stderrFd};
    for (int target = 0; target < 3; ++target) {
      if (fds[target] >= 0 && ::dup2(fds[target], target) < 0) Report(reportWrite.get(), errno);
    }
    // As execvp does: a candidate that is not there is passed over, one that may not be
    // run is remembered in case nothing else is found.
    int error = ENOENT;
    for (const std::string& candidate : candidates) {
      ::execve(candidate.c_str(), argv.data(), environ);
      if (errno == EACCES) {
        error = EACCES;
      } else if (errno != ENOENT && errno != ENOTDIR) {
        error = errno;
        break;
      }
    }
    Report(reportWrite.get(), error);
  }
  // Both sides set the group, so that it is there whichever runs first.
  if (options.ownGroup) ::setpgid(pid, pid);
  reportWrite.Reset();
  int failed = 0;
  ssize_t got;
  while ((got = ::read(reportRead.get(), &failed, sizeof failed)) < 0 && errno == EINTR) {
  }
  if (got != static_cast<ssize_t>(sizeof failed)) return pid;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return -failed;
}

}  // namespace vevuz1
