/*
 * Queues the backend's input and hands it out in order, and shows the screen model around waits.
 * GetKey, WaitInput and WaitDevice all add to pending_, but only GetKey applies presses and moves,
 * so the press counts and the mouse position change when it reaches an event, not when the event
 * arrives. The mouse calls work on mouse_, whose limits bound what the program is told. Calls that
 * sleep, or that give the terminal away, present the screen first so that it is not left out of
 * date.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cstdint>

#include "platform/child_process.h"
#include "platform/screen_ops.h"

namespace vevuz1 {

void Platform::Present() {
  PointerView pointer{mousePresent_, mousePresent_ && mouse_.showCount >= 0, mouse_.row,
                      mouse_.col};
  backend_.Present(screen_, pointer);
  // Read after the backend has drawn, so the time that drawing took does not count towards the
  // interval PresentIfDue waits for.
  lastPresentMicros_ = backend_.NowMicros();
}

void Platform::PresentIfDue() {
  const std::int64_t now = backend_.NowMicros();
  // INT64_MIN means never shown, and it is tested first because subtracting it from now would
  // overflow.
  if (lastPresentMicros_ == INT64_MIN || now - lastPresentMicros_ >= kPresentEveryMicros) Present();
}

void Platform::Apply(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::kPress) {
    if (mousePresent_) ++presses_[static_cast<int>(event.button)];
  } else if (event.kind == InputEvent::Kind::kMove) {
    if (mousePresent_) {
      // The hand's place is kept unclamped beside the clamped one, so that KeepPointerInLimits can
      // find it again when the limits widen.
      handRow_ = event.row;
      handCol_ = event.col;
      pointerMoved_ = true;
      mouse_.row = std::clamp(event.row, mouse_.row1, mouse_.row2);
      mouse_.col = std::clamp(event.col, mouse_.col1, mouse_.col2);
    }
  }
}

bool Platform::TakePointerMoved() {
  const bool moved = pointerMoved_;
  pointerMoved_ = false;
  return moved;
}

// With the hand at column 70, limits of 1 to 40 give 40, and widening them to 80 gives 70 again. A
// driver's pointer would stay at 40, since its own position was overwritten.
void Platform::KeepPointerInLimits() {
  // A driver's pointer is pushed inside the limits; a real one stays where the hand is,
  // and only what the program is told of it is.
  const int row = pointerFollowsHand_ ? handRow_ : mouse_.row;
  const int col = pointerFollowsHand_ ? handCol_ : mouse_.col;
  mouse_.row = std::clamp(row, mouse_.row1, mouse_.row2);
  mouse_.col = std::clamp(col, mouse_.col1, mouse_.col2);
}

// Returns at most one key, with the presses that came before it. From a queue of left press, key,
// left press the first call gives the key with left at 1, and the second press is counted by the
// next call.
KeyInput Platform::GetKey() {
  PresentIfDue();
  if (pending_.empty()) {
    std::vector<InputEvent> events;
    backend_.Poll(events);
    pending_.insert(pending_.end(), events.begin(), events.end());
  }
  KeyInput key;
  // Presses and moves ahead of the first key take effect now; the key is returned and
  // whatever follows it waits for the next call.
  while (!pending_.empty()) {
    InputEvent event = pending_.front();
    pending_.pop_front();
    if (event.kind == InputEvent::Kind::kKey) {
      key.ascii = event.ascii;
      key.scan = event.scan;
      break;
    }
    Apply(event);
  }
  key.left = presses_[0];
  key.middle = presses_[1];
  key.right = presses_[2];
  presses_[0] = presses_[1] = presses_[2] = 0;
  return key;
}

bool Platform::WaitInput(int timeoutMs) {
  // Input left over from an earlier call ends the wait at once, or a key already read would lie
  // unseen until another arrived.
  if (!pending_.empty()) return true;
  Present();
  std::vector<InputEvent> events;
  bool arrived = backend_.Wait(timeoutMs, events);
  pending_.insert(pending_.end(), events.begin(), events.end());
  return arrived && !pending_.empty();
}

bool Platform::WaitDevice(std::span<pollfd> fds, int timeoutMs) {
  Present();
  std::vector<InputEvent> events;
  const bool ready = backend_.WaitDevice(fds, timeoutMs, events);
  pending_.insert(pending_.end(), events.begin(), events.end());
  return ready;
}

bool Platform::TakeStopRequest() {
  const auto stop = std::find_if(pending_.begin(), pending_.end(), [&](const InputEvent& e) {
    return (e.kind == InputEvent::Kind::kKey && e.ascii == ch::kEsc) ||
           (e.kind == InputEvent::Kind::kPress && e.button == MouseButton::kRight && mousePresent_);
  });
  if (stop == pending_.end()) return false;
  // Everything ahead of the request goes without passing through Apply, so moves and presses
  // dropped here change neither the pointer nor the counts.
  pending_.erase(pending_.begin(), stop + 1);
  return true;
}

KeyInput Platform::WaitKeyOrClick() {
  // A pointer move also ends WaitInput but yields neither key nor press, so the wait starts again.
  for (;;) {
    WaitInput();
    KeyInput key = GetKey();
    if (key.Any()) return key;
  }
}

bool Platform::MouseReset() {
  mousePresent_ = backend_.HasMouse();
  pointerFollowsHand_ = mousePresent_ && backend_.PointerFollowsHand();
  mouse_ = MouseState{};
  // The reset put the pointer at its default place, but a real one has not moved, so its position
  // is taken from the hand again.
  if (pointerFollowsHand_) KeepPointerInLimits();
  pointerMoved_ = false;
  presses_[0] = presses_[1] = presses_[2] = 0;
  return mousePresent_;
}

void Platform::MouseRestoreState(const MouseState& state) {
  mouse_ = state;
  if (pointerFollowsHand_) KeepPointerInLimits();
}

void Platform::MouseShow() {
  // Stops at 0, so extra shows are not saved up: from -1 one hide gives -2, two shows bring it to
  // 0, and a third changes nothing.
  if (mouse_.showCount < 0) ++mouse_.showCount;
}

void Platform::MouseHide() {
  --mouse_.showCount;
}

void Platform::MouseGetPos(int& row, int& col) const {
  row = mouse_.row;
  col = mouse_.col;
}

void Platform::MouseSetPos(int row, int col) {
  // Nothing can move the pointer of a real terminal but the hand.
  if (!mousePresent_ || pointerFollowsHand_) return;
  mouse_.row = std::clamp(row, mouse_.row1, mouse_.row2);
  mouse_.col = std::clamp(col, mouse_.col1, mouse_.col2);
}

void Platform::MouseLimits(int row1, int col1, int row2, int col2) {
  if (!mousePresent_) return;
  // The corners may come in either order: rows 20 and 5 become 5 to 20. Keeping the lower bound
  // first matters, as std::clamp is undefined when its bounds are reversed.
  mouse_.row1 = std::clamp(std::min(row1, row2), 1, Screen::kRows);
  mouse_.row2 = std::clamp(std::max(row1, row2), 1, Screen::kRows);
  mouse_.col1 = std::clamp(std::min(col1, col2), 1, Screen::kCols);
  mouse_.col2 = std::clamp(std::max(col1, col2), 1, Screen::kCols);
  KeepPointerInLimits();
}

void Platform::DelayTicks(int n) {
  if (n <= 0) return;
  Present();
  // 18 ticks make 988650 microseconds, just under a second.
  backend_.Sleep(n * kTickMicros);
}

void Platform::WaitRetrace(long n) {
  if (n <= 0) return;
  Present();
  backend_.Sleep(n * kScanLineMicros);
}

void Platform::WipeScreen(std::uint8_t attr) {
  // Blanks the screen in eight interleaved passes of rows, one pass per retrace.
  for (int pass = 0; pass < 8; ++pass) {
    for (int r = 1 + pass; r <= Screen::kRows; r += 8)
      for (int c = 1; c <= Screen::kCols; ++c) screen_.At(r, c) = Cell{' ', attr};
    // 260 scan lines of 64 microseconds are 16640, so the eight passes sleep for about 133
    // milliseconds in all. WaitRetrace presents first, which is what makes each pass visible.
    WaitRetrace(260);
  }
  FillScreen(screen_, attr);
  Present();
}

int Platform::RunInteractive(const std::vector<std::string>& argv, std::string_view banner) {
  Present();
  backend_.LogEvent("shell " + (argv.empty() ? std::string() : argv.front()));
  backend_.Suspend();
  backend_.ShowOnNormalScreen(banner);
  const int status = RunAndWait(argv);
  backend_.Resume();
  // Input queued before the command ran was meant for the screen as it was then, so it is dropped.
  pending_.clear();
  return status;
}

int Platform::ReplaceWith(const std::string& path,
                          const std::vector<std::pair<std::string, std::string>>& environment) {
  Present();
  backend_.LogEvent("exec " + path);
  backend_.Suspend();
  const int err = ReplaceProcess(path, environment);
  backend_.Resume();
  return err;
}

}  // namespace vevuz1
