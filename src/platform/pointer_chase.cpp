#include "platform/pointer_chase.h"

namespace vevuz1 {
namespace {

// More steps than any list has rows on the screen: an aim that keeps asking for a step the
// list cannot take must not hold the program.
constexpr int kMaxSteps = 100;

}  // namespace

KeyInput PointerChase::Read(Platform& io, const AimAt& aim) {
  for (;;) {
    if (!chasing_ && !held_.Any()) io.WaitInput();
    KeyInput k = io.GetKey();
    if (io.TakePointerMoved()) {
      chasing_ = true;
      stepped_ = false;
      steps_ = 0;
    }
    held_.left += k.left;
    held_.middle += k.middle;
    held_.right += k.right;
    if (k.IsKey()) {
      // The keyboard takes over; what the buttons did comes with the key, as it always has.
      chasing_ = false;
      k.left = held_.left;
      k.middle = held_.middle;
      k.right = held_.right;
      held_ = KeyInput{};
      return k;
    }
    int row = 0, col = 0;
    io.MouseGetPos(row, col);
    const PointerAim at = aim(row, col);
    if (chasing_) {
      if (at.scan != 0 && steps_ < kMaxSteps && !(at.once && stepped_)) {
        ++steps_;
        stepped_ = true;
        KeyInput step;
        step.scan = at.scan;
        return step;
      }
      chasing_ = false;
    }
    if (held_.Any()) {
      KeyInput presses = held_;
      held_ = KeyInput{};
      if (!at.onEntry) presses.left = 0;
      if (presses.Any()) return presses;
    }
  }
}

}  // namespace vevuz1
