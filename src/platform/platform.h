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
  KeyInput GetKey();
  // Blocks until an input arrives (a key, a press or a pointer move) or the timeout passes;
  // true when something arrived. The screen is presented first.
  bool WaitInput(int timeoutMs = -1);
  // Waits until a key is read or a button press is counted.
  KeyInput WaitKeyOrClick();
  // Waits for a device and for input together (Backend::WaitDevice): true when one of fds
  // is ready; false when the time passed or input arrived, which GetKey then finds. Input
  // already queued ends the wait at once. The screen is presented first.
  bool WaitDevice(std::span<pollfd> fds, int timeoutMs);

  bool MouseReset();
  bool MousePresent() const { return mousePresent_; }
  void MouseShow();
  void MouseHide();
  void MouseGetPos(int& row, int& col) const;
  void MouseSetPos(int row, int col);
  void MouseLimits(int row1, int col1, int row2, int col2);
  MouseState MouseSaveState() const { return mouse_; }
  void MouseRestoreState(const MouseState& state) { mouse_ = state; }

  void DelayTicks(int n);
  void WaitRetrace(long n);
  void WipeScreen(std::uint8_t attr);
  void SetBlinkMode(bool on) { screen_.blink = on; }

  void Beep() { backend_.Beep(); }
  void ErrorBeep() { backend_.ErrorBeep(); }
  void Tone(int hz, int ms) { backend_.Tone(hz, ms); }

  // Shows the screen model now.
  void Present();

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

  Backend& backend_;
  Screen screen_;
  MouseState mouse_;
  bool mousePresent_ = false;
  std::deque<InputEvent> pending_;
  int presses_[3] = {0, 0, 0};
};

}  // namespace vevuz1
