#pragma once
// The signals of every program this one starts: each at its default action and none
// blocked, as a freshly started program expects them, whatever this program handles,
// ignores or blocks (libcups ignores SIGPIPE once it is used, the printer blocks it while
// it writes, a shell's background job starts with SIGINT ignored, and some launchers even
// ignore the C library's own signals).

#include <signal.h>

#include <memory>

namespace vevuz1 {

// In a child between fork and exec: every signal to its default, none blocked. Only
// async-signal-safe calls.
void ResetSignalsInChild() noexcept;

// For replacing this process: every signal to its default and none blocked while the
// object lives. Should the exec fail, the destructor puts back the handlers, the ignored
// signals and the mask as they were.
class DefaultSignalsForExec {
 public:
  DefaultSignalsForExec();
  ~DefaultSignalsForExec();
  DefaultSignalsForExec(const DefaultSignalsForExec&) = delete;
  DefaultSignalsForExec& operator=(const DefaultSignalsForExec&) = delete;

 private:
  struct Saved;  // every signal's action as it was, in the kernel's terms
  std::unique_ptr<Saved> saved_;
  sigset_t mask_{};
};

}  // namespace vevuz1
