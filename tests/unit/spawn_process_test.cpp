/*
 * Checks SpawnProcess from outside: what it returns, what the child prints and which signal and
 * group state the child starts in. Each run sends the child's output to a file through stdoutFd,
 * waits for the child with Reap and then reads the file, so the text is complete. A start that
 * fails must give -errno and leave no child behind.
 */
#include "platform/spawn_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/unique_fd.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

// Waits for the child; its exit status.
int Reap(pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait; EINTR then means to wait again.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal gives -1, which no exit status can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SpawnProcessTest, StartsWhatIsThereAndReportsWhatIsNot) {
  TempDir dir;
  const std::string plain = dir.Write("plain", "not a program\n");
  const std::string script = dir.Write("script", "#!/bin/sh\necho \"$1\"\n");
  ::chmod(script.c_str(), 0755);
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    std::string path;
    int error;            // the -errno expected, 0: started
    std::string printed;  // what a started child wrote
  };
  const Case cases[] = {
      {"a name found on PATH", {"echo", "hi"}, "", 0, "hi\n"},
      {"a path given apart from the name", {"NAME", "x"}, script, 0, "x\n"},
      {"a path as the name", {script, "y"}, "", 0, "y\n"},
      {"a name on no folder of PATH", {"no-such-program-vevuz1"}, "", -ENOENT, ""},
      {"a path that is not there", {"x"}, dir / "missing", -ENOENT, ""},
      {"a file that may not be run", {"x"}, plain, -EACCES, ""},
      {"no arguments at all", {}, "", -EINVAL, ""},
  };
  for (const Case& c : cases) {
    const std::string out = dir / "out";
    UniqueFd fd(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    ASSERT_TRUE(fd.valid());
    SpawnOptions options;
    options.argv = c.argv;
    options.path = c.path;
    options.stdoutFd = fd.get();
    const pid_t pid = SpawnProcess(options);
    if (c.error != 0) {
      EXPECT_EQ(pid, c.error) << c.what;
      // With no children at all waitpid gives -1; 0 would mean that one still runs. Children of
      // earlier cases were reaped, so only a failed start could leave one.
      EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << c.what << ": no child is left";
      continue;
    }
    ASSERT_GT(pid, 0) << c.what;
    EXPECT_EQ(Reap(pid), 0) << c.what;
    EXPECT_EQ(testing::ReadFileText(out), c.printed) << c.what;
  }
}

// Ignored and blocked signals of this program do not reach the child, and a group of its
// own is the child's own.
TEST(SpawnProcessTest, TheChildStartsWithEverySignalAtItsDefaultInItsOwnGroup) {
  TempDir dir;
  const std::string out = dir / "out";
  UniqueFd fd(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  ASSERT_TRUE(fd.valid());
  struct sigaction ignore {
  }, oldPipe{}, oldInt{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &oldPipe);
  ::sigaction(SIGINT, &ignore, &oldInt);
  sigset_t blocked, oldMask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  ::sigprocmask(SIG_BLOCK, &blocked, &oldMask);

  SpawnOptions options;
  // Ignored and blocked signals pass through fork and exec, so grep, reading its own
  // /proc/self/status, shows what the shell was given. The shell leads its own group when its pgid
  // equals its pid, $$.
  options.argv = {"sh", "-c",
                  "grep -E '^Sig(Ign|Blk):' /proc/self/status; [ \"$(ps -o pgid= $$)\" -eq $$ ] "
                  "&& echo own group"};
  options.ownGroup = true;
  options.stdoutFd = fd.get();
  const pid_t pid = SpawnProcess(options);

  ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGPIPE, &oldPipe, nullptr);
  // The signal settings are restored before this check, as a failed ASSERT leaves the function at
  // once.
  ASSERT_GT(pid, 0);
  EXPECT_EQ(Reap(pid), 0);
  EXPECT_EQ(testing::ReadFileText(out),
            "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\nown group\n");
}

}  // namespace
}  // namespace vevuz1
