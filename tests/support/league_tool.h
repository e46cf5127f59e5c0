#pragma once
// vevuz1-league run as a process, the way a volunteer runs it: arguments in, exit status,
// standard output and standard error out. A test may change the child before it starts the
// program (a file size limit, a signal ignored, the rights of root taken away), and may
// start several at once.

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <linux/capability.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/temp_dir.h"

namespace vevuz1::testing {

struct ToolRun {
  int status = -1;  // the exit status, or -1 when a signal ended it
  int signal = 0;   // the signal that ended it, or 0
  std::string out;
  std::string err;
};

// A started run; Wait() collects it.
class StartedTool {
 public:
  StartedTool(std::vector<std::string> args, const std::function<void()>& inChild = {},
              const std::string& input = "/dev/null") {
    std::vector<char*> argv;
    static const std::string program = VEVUZ1_LEAGUE;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int in = ::open(input.c_str(), O_RDONLY);
      const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (in < 0 || out < 0 || err < 0) ::_exit(127);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      if (inChild) inChild();
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  StartedTool(const StartedTool&) = delete;
  StartedTool& operator=(const StartedTool&) = delete;

  ToolRun Wait() {
    ToolRun run;
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) run.signal = WTERMSIG(raw);
    run.out = ReadFileText(out_);
    run.err = ReadFileText(err_);
    return run;
  }

 private:
  TempDir scratch_;
  std::string out_ = scratch_ / "out";
  std::string err_ = scratch_ / "err";
  pid_t pid_ = -1;
};

inline ToolRun RunTool(std::vector<std::string> args, const std::function<void()>& inChild = {},
                       const std::string& input = "/dev/null") {
  return StartedTool(std::move(args), inChild, input).Wait();
}

// In the child: root gives up the rights that let it write where the modes say no, so a
// folder without write permission is read-only to it as to anyone. For anyone else this
// changes nothing.
inline void WithoutRootsRights() {
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
  }
}

}  // namespace vevuz1::testing
