#pragma once
// Keys as the program sees them: a character code, or character 0 and a PC scan code.

#include <cstdint>

namespace vevuz1 {

namespace ch {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;
}  // namespace ch

namespace scan {
inline constexpr int kShiftTab = 15;
inline constexpr int kAltM = 50;
inline constexpr int kF1 = 59;
inline constexpr int kF2 = 60;
inline constexpr int kF9 = 67;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kCenter = 76;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
inline constexpr int kAltF10 = 113;
inline constexpr int kCtrlEnd = 117;
inline constexpr int kCtrlHome = 119;
}  // namespace scan

// Scan code of Alt plus a letter ('A' to 'Z'), as the PC keyboard gives it; 0 for others.
int AltLetterScan(char letter);

// What GetKey returns: a key (or none) and the button presses since the previous call.
struct KeyInput {
  int ascii = 0;
  int scan = 0;
  int left = 0;
  int middle = 0;
  int right = 0;
  bool IsKey() const { return ascii != 0 || scan != 0; }
  bool Any() const { return IsKey() || left != 0 || middle != 0 || right != 0; }
  bool IsScan(int code) const { return ascii == 0 && scan == code; }
};

enum class MouseButton { kLeft, kMiddle, kRight };

// One input from a backend: a key, a button press, or the pointer moving to a cell.
struct InputEvent {
  enum class Kind { kKey, kPress, kMove };
  Kind kind = Kind::kKey;
  int ascii = 0;
  int scan = 0;
  MouseButton button = MouseButton::kLeft;
  int row = 0;
  int col = 0;

  static InputEvent Key(int ascii, int scan) { return {Kind::kKey, ascii, scan}; }
  static InputEvent Press(MouseButton b) { return {Kind::kPress, 0, 0, b}; }
  static InputEvent Move(int row, int col) {
    return {Kind::kMove, 0, 0, MouseButton::kLeft, row, col};
  }
  bool operator==(const InputEvent&) const = default;
};

}  // namespace vevuz1
