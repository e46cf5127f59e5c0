#pragma once
// Starting a child process, for the printer command and for the programs the operator runs
// from here: every signal at its default and none blocked in the child (child_signals.h),
// and a failure to start it, the exec's included, reported to the caller.

#include <sys/types.h>

#include <string>
#include <vector>

namespace vevuz1 {

struct SpawnOptions {
  std::vector<std::string> argv;  // argv[0] is the program's name
  // The executable; empty: argv[0], looked up on PATH when it has no '/'.
  std::string path;
  bool ownGroup = false;       // a process group of its own
  bool dieWithParent = false;  // killed when this process ends
  // The child's standard input, output and error; -1 keeps this program's own.
  int stdinFd = -1;
  int stdoutFd = -1;
  int stderrFd = -1;
};

// The child's pid, or -errno when it could not be started; a child whose exec failed is
// reaped before that is returned.
pid_t SpawnProcess(const SpawnOptions& options);

}  // namespace vevuz1
