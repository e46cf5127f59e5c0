#pragma once
// The keyboard, mouse, timer and sound services over a backend, and the screen model
// they present. Everything above the platform reaches input and time through here.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace vevuz1 {

struct MouseState {
  int row = 13;
  int col = 41;
  int showCount = -1;  // shown when 0; hiding nests like the mouse driver's counter
  int row1 = 1, col1 = 1, row2 = Screen::kRows, col2 = Screen::kCols;
};

class Platform {
 public:
  static constexpr std::int64_t kTickMicros = 54925;  // 18.2 timer ticks per second
  static constexpr std::int64_t kScanLineMicros = 64;

  explicit Platform(Backend& backend) : backend_(backend) {}
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Backend& backend() { return backend_; }

  // Never waits: a key that is already there, and the presses counted since the last call.
  // The screen is shown first when it is due (PresentIfDue).
  KeyInput GetKey();
  // Blocks until an input arrives (a key, a press or a pointer move) or the timeout passes;
  // true when something arrived. The screen is presented first.
  bool WaitInput(int timeoutMs = -1);
  // Waits until a key is read or a button press is counted.
  KeyInput WaitKeyOrClick();
  // Waits for a device and for input together (Backend::WaitDevice): true when one of fds
  // is ready; false when the time passed or input arrived. Input is queued for GetKey, and
  // input queued before does not end the wait, so keys held for later cost no spinning.
  // The screen is presented first.
  bool WaitDevice(std::span<pollfd> fds, int timeoutMs);
  // Whether the queued input asks to stop (Esc, or the right button): that request and
  // whatever came before it are taken; anything else stays queued for GetKey.
  bool TakeStopRequest();

  bool MouseReset();
  bool MousePresent() const { return mousePresent_; }
  // A real terminal's pointer (Backend::PointerFollowsHand): MouseSetPos cannot move it,
  // and MouseGetPos gives where the hand put it, within the limits.
  bool PointerFollowsHand() const { return pointerFollowsHand_; }
  // Whether the pointer has reported a move (a press reports where it is, too) since the
  // last call.
  bool TakePointerMoved();
  void MouseShow();
  void MouseHide();
  void MouseGetPos(int& row, int& col) const;
  void MouseSetPos(int row, int col);
  void MouseLimits(int row1, int col1, int row2, int col2);
  MouseState MouseSaveState() const { return mouse_; }
  void MouseRestoreState(const MouseState& state);

  void DelayTicks(int n);
  void WaitRetrace(long n);
  void WipeScreen(std::uint8_t attr);
  void SetBlinkMode(bool on) { screen_.blink = on; }

  void Beep() { backend_.Beep(); }
  void ErrorBeep() { backend_.ErrorBeep(); }
  void Tone(int hz, int ms) { backend_.Tone(hz, ms); }

  // Shows the screen model now.
  void Present();
  // Shows the screen model when it was last shown kPresentEveryMicros ago or longer: work
  // that goes on without waiting (a report going to a slow printer) still shows how far
  // it has got, and Present's cost stays bounded however often this is called.
  void PresentIfDue();
  static constexpr std::int64_t kPresentEveryMicros = 50000;

  // Gives the terminal to an interactive command until it ends, with `banner` on the
  // normal screen first; the screen model is shown again afterwards. Returns the
  // command's exit status, or -errno when it could not be started.
  int RunInteractive(const std::vector<std::string>& argv, std::string_view banner);
  // Replaces this program by the one at path, with `environment` (names and values) in its
  // environment. Returns errno only when that failed; the screen is then taken back.
  int ReplaceWith(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& environment);

 private:
  void Drain();
  void Apply(const InputEvent& event);
  void KeepPointerInLimits();

  Backend& backend_;
  Screen screen_;
  MouseState mouse_;
  bool mousePresent_ = false;
  bool pointerFollowsHand_ = false;
  bool pointerMoved_ = false;
  int handRow_ = MouseState{}.row;  // a real pointer where the hand put it
  int handCol_ = MouseState{}.col;
  std::deque<InputEvent> pending_;
  int presses_[3] = {0, 0, 0};
  std::int64_t lastPresentMicros_ = INT64_MIN;
};

}  // namespace vevuz1
