#include "platform/child_signals.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace vevuz1 {
namespace {

// The C library refuses to touch the signals it keeps for itself (the two below SIGRTMIN),
// yet a program may be started with them ignored, and exec keeps them so. The kernel's own
// call reaches every signal; its record has the same layout on x86-64 and AArch64.
#if defined(__x86_64__) || defined(__aarch64__)
struct KernelAction {
  void* handler = nullptr;  // nullptr is SIG_DFL
  unsigned long flags = 0;
  void* restorer = nullptr;
  std::uint64_t mask = 0;
};
static_assert(sizeof(KernelAction) == 32);

bool SetAction(int sig, const KernelAction* action, KernelAction* old) {
  return ::syscall(SYS_rt_sigaction, sig, action, old, sizeof(std::uint64_t)) == 0;
}
#endif

void ToDefault(int sig) {
#if defined(__x86_64__) || defined(__aarch64__)
  const KernelAction fallback{};
  SetAction(sig, &fallback, nullptr);
#else
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(sig, &fallback, nullptr);
#endif
}

}  // namespace

struct DefaultSignalsForExec::Saved {
#if defined(__x86_64__) || defined(__aarch64__)
  KernelAction actions[NSIG];
#else
  struct sigaction actions[NSIG];
#endif
  bool have[NSIG] = {};
};

void ResetSignalsInChild() noexcept {
  // SIGKILL and SIGSTOP refuse the change; they are at their default anyway.
  for (int sig = 1; sig < NSIG; ++sig) ToDefault(sig);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

DefaultSignalsForExec::DefaultSignalsForExec() : saved_(std::make_unique<Saved>()) {
  // The mask first, so that no signal strikes between a handler's removal and the exec.
  sigset_t all;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, &mask_);
  for (int sig = 1; sig < NSIG; ++sig) {
#if defined(__x86_64__) || defined(__aarch64__)
    saved_->have[sig] = SetAction(sig, nullptr, &saved_->actions[sig]);
#else
    saved_->have[sig] = ::sigaction(sig, nullptr, &saved_->actions[sig]) == 0;
#endif
    ToDefault(sig);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

DefaultSignalsForExec::~DefaultSignalsForExec() {
  sigset_t all;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, nullptr);
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!saved_->have[sig]) continue;
#if defined(__x86_64__) || defined(__aarch64__)
    SetAction(sig, &saved_->actions[sig], nullptr);
#else
    ::sigaction(sig, &saved_->actions[sig], nullptr);
#endif
  }
  ::sigprocmask(SIG_SETMASK, &mask_, nullptr);
}

}  // namespace vevuz1
