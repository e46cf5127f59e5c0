#pragma once
// The command behind a "|COMMAND" printer, as a process: started in a process group of its
// own, its standard input a pipe the program writes without blocking, its output
// /dev/null, its standard error a pipe whose last lines go to the printer log. However the
// output ends, the group is ended and the command reaped: nothing of it is left behind.
// Should the program itself die, the kernel ends the command (PR_SET_PDEATHSIG).

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer_log.h"
#include "platform/unique_fd.h"

namespace vevuz1 {

class PrinterCommand {
 public:
  PrinterCommand() = default;
  PrinterCommand(const PrinterCommand&) = delete;
  PrinterCommand& operator=(const PrinterCommand&) = delete;
  // Ends the group as End does.
  ~PrinterCommand();

  // Starts the executable at `path` with `words` as its arguments (words[0] its name);
  // `shown` names it in the log. Returns 0 and the write end of its input (non-blocking),
  // or the errno that kept it from starting.
  int Start(const std::string& path, const std::vector<std::string>& words, std::string shown,
            UniqueFd& input);

  bool started() const { return pid_ > 0; }
  pid_t group() const { return pid_; }
  // Readable once the command has ended (a pidfd); -1 where the kernel has none, and then
  // the caller asks Ended now and then.
  int endFd() const { return endFd_.get(); }
  // Readable when the command wrote to its standard error; -1 once that is closed.
  int errorFd() const { return errors_.get(); }

  // Whether the command has ended; it is not reaped yet.
  bool Ended() const;
  // Keeps what the command wrote to its standard error so far.
  void ReadErrors();
  // A command still running is sent SIGTERM and given a moment; then the whole group gets
  // SIGKILL and the command is reaped. What it wrote to its standard error goes to the
  // printer log, with how it ended (`why`: the reason the program ended it, when it had to).
  // Returns the exit status; -1 when it ended by a signal or was not started.
  int End(std::string_view why);

 private:
  pid_t pid_ = 0;
  UniqueFd endFd_;
  UniqueFd errors_;
  ErrorTail tail_;
  std::string shown_;
};

}  // namespace vevuz1
