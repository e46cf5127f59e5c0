#pragma once
// A printer command for tests that tells its process group: a shell script that writes
// its process group's number to a file and then does what the test asks. The test can
// wait for it to start and look for what is left of the group afterwards.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

namespace vevuz1::testing {

class CommandGroup {
 public:
  // The script lives in `folder`; `body` runs after the number is written.
  CommandGroup(const std::string& folder, const std::string& body)
      : script_(folder + "/command.sh"), groupFile_(folder + "/group") {
    std::ofstream(script_) << "#!/bin/sh\necho $$ > '" << groupFile_ << "'\n" << body << "\n";
    ::chmod(script_.c_str(), 0755);
    ::unlink(groupFile_.c_str());
  }

  // The printer device that runs it.
  std::string Device() const { return "|" + script_; }

  // Waits until the command has started and told its group; false if it never did.
  bool WaitStarted() const {
    for (int tries = 0; tries < 1000; ++tries) {
      if (!Read().empty()) return true;
      ::usleep(10'000);
    }
    return false;
  }

  // Whether a process of the group is left. The command is reaped by the printer; what it
  // started is killed with it and then reaped by the system, which takes a moment: the
  // group counts as left only when it is still there after a few seconds.
  bool Left() const {
    const std::string text = Read();
    if (text.empty()) return false;  // it never ran
    const pid_t group = static_cast<pid_t>(std::stol(text));
    for (int tries = 0; tries < 500; ++tries) {
      if (::kill(-group, 0) != 0 && errno == ESRCH) return false;
      ::usleep(10'000);
    }
    return true;
  }

 private:
  std::string Read() const {
    std::ifstream in(groupFile_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string script_;
  std::string groupFile_;
};

}  // namespace vevuz1::testing
