/*
 * Shows a one-line message in a framed box at the foot of the screen and holds the program until a
 * key or a click, then puts back the screen and cursor it saved on entry. A backend that takes the
 * message itself skips all of this. The string_view form passes a copy on, so its caller's text is
 * never cut.
 */
#include <algorithm>

#include "platform/screen_ops.h"
#include "ui/windows.h"

namespace vevuz1 {

void MessageBox(Platform& io, const Colours& colours, std::string& message) {
  // Without an operator the whole text goes to whoever runs the program instead.
  if (io.backend().TakeMessage(message)) return;
  Screen& screen = io.screen();
  const ScreenImage saved = SaveScreen(screen);
  const CursorState cursor = screen.cursor;
  static constexpr std::string_view kPrompt = "[ Press any KEY to continue ]";

  if (message.size() > 72) message.resize(72);
  const int length = static_cast<int>(message.size());
  const int width = std::max(length, static_cast<int>(kPrompt.size())) + 2;
  const int top = 22;
  // A full 72 characters give width 74 and left 2, so the frame one cell outside starts at column
  // 1.
  const int left = (78 - width) / 2;
  const int bottom = length == 0 ? top + 1 : top + 2;
  const int right = left + width - 1;
  const int bg = colours.monochrome ? kBlack : kRed;
  const std::uint8_t attr = MakeAttr(kWhite, bg);

  if (length != 0) {
    DrawWindow(
        io, {top, left, bottom, right},
        {.frame = Frame::kDouble, .fg = kWhite, .bg = bg, .growDelay = 900, .titleColour = kWhite},
        " Message ");
    PutText(screen, message, 23, left, attr);
  }
  PutText(screen, kPrompt, bottom + 1, left + (right - 29 - left) / 2, attr);
  ErrorBeep(io);
  io.WaitKeyOrClick();
  RestoreScreen(screen, saved);
  screen.cursor = cursor;
}

void MessageBox(Platform& io, const Colours& colours, std::string_view message) {
  std::string copy(message);
  MessageBox(io, colours, copy);
}

}  // namespace vevuz1
