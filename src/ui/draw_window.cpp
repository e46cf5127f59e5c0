/*
 * Draws a framed window with an optional title and shadow, at once or growing from its centre. The
 * caller gives the inside rectangle; the border lies one cell outside it and the shadow beyond
 * that. DrawWindow settles the attribute and frame style, then draws frame and shadow anew for
 * each size, every step painting over the smaller one before it.
 */
#include <algorithm>
#include <string>

#include "platform/screen_ops.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

struct FrameChars {
  std::uint8_t topLeft, horizontal, topRight, side, bottomLeft, bottomRight;
};

FrameChars FrameFor(int style) {
  switch (style) {
    case 1:
      return {218, 196, 191, 179, 192, 217};
    case 2:
      return {201, 205, 187, 186, 200, 188};
    case 3:
      return {214, 196, 183, 186, 211, 189};
    case 4:
      return {213, 205, 184, 179, 212, 190};
    default:
      return {' ', ' ', ' ', ' ', ' ', ' '};
  }
}

void DrawFrame(Screen& screen, const Rect& r, int style, std::uint8_t attr, int titleColour, int bg,
               std::string_view title) {
  const FrameChars f = FrameFor(style);
  // Clamped because a negative count would become a huge string length.
  const int n = std::max(r.right - r.left + 1, 0);
  const auto chr = [](std::uint8_t c) { return static_cast<char>(c); };

  std::string top = chr(f.topLeft) + std::string(n, chr(f.horizontal)) + chr(f.topRight);
  std::string middle = chr(f.side) + std::string(n, ' ') + chr(f.side);
  std::string bottom = chr(f.bottomLeft) + std::string(n, chr(f.horizontal)) + chr(f.bottomRight);

  // The brackets take two cells and at least one border character stays: 20 inside columns allow a
  // title of 17. A longer title is dropped, not cut.
  const bool titled = !title.empty() && static_cast<int>(title.size()) <= n - 3;
  if (titled) top.replace(1, title.size() + 2, "[" + std::string(title) + "]");
  PutText(screen, top, r.top - 1, r.left - 1, attr);
  if (titled && titleColour != -1) {
    // Below 32 the value is a foreground to combine with the window's background; from 32 up it is
    // a complete attribute. With -1 the title keeps the frame's attribute.
    std::uint8_t titleAttr =
        titleColour < 32 ? MakeAttr(titleColour, bg) : static_cast<std::uint8_t>(titleColour);
    PutText(screen, title, r.top - 1, r.left + 1, titleAttr);
  }
  for (int row = r.top; row <= r.bottom; ++row) PutText(screen, middle, row, r.left - 1, attr);
  PutText(screen, bottom, r.bottom + 1, r.left - 1, attr);
}

void DrawShadow(Screen& screen, const Rect& r, int shadow) {
  if (shadow == 0) return;
  const int n = r.right - r.left + 1;
  // A positive shadow is itself the attribute; -1 gives attribute 0 and lower values dark grey on
  // black.
  const std::uint8_t attr = shadow == -1 ? 0
                            : shadow < 0 ? MakeAttr(kDarkGrey, kBlack)
                                         : static_cast<std::uint8_t>(shadow);
  // Below -2 the shadow falls to the right, otherwise to the left. Either way it is two columns
  // wide, starts just past the border and has one row underneath.
  if (shadow < -2) {
    PaintRegion(screen, r.top, r.right + 2, r.bottom + 2, r.right + 3, attr);
    PaintRegion(screen, r.bottom + 2, r.left + 1, r.bottom + 2, r.right + 2, attr);
  } else if (shadow < 0) {
    PaintRegion(screen, r.top, r.left - 3, r.bottom + 1, r.left - 2, attr);
    PaintRegion(screen, r.bottom + 2, r.left - 3, r.bottom + 2, r.right - 1, attr);
  } else {
    const std::string block(2, static_cast<char>(176));
    for (int row = r.top; row <= r.bottom + 1; ++row) PutText(screen, block, row, r.left - 3, attr);
    PutText(screen, std::string(std::max(n + 2, 0), static_cast<char>(176)), r.bottom + 2,
            r.left - 3, attr);
  }
}

}  // namespace

void DrawWindow(Platform& io, const Rect& inside, const WindowStyle& style,
                std::string_view title) {
  Screen& screen = io.screen();
  // The cursor is still hidden on return.
  screen.cursor.visible = false;
  int frame = static_cast<int>(style.frame);
  if (frame < 0 || frame > 4) frame = 0;
  const std::uint8_t attr = MakeAttr(style.fg, style.bg);
  const Rect& target = inside;
  const int row1 = inside.top, col1 = inside.left, row2 = inside.bottom, col2 = inside.right;
  const long growDelay = style.growDelay;

  const auto draw = [&](const Rect& r) {
    DrawFrame(screen, r, frame, attr, style.titleColour, style.bg, title);
    DrawShadow(screen, r, style.shadow);
  };

  // Zero skips the growing; a negative delay still runs the steps, but without waiting.
  if (growDelay == 0) {
    draw(target);
    return;
  }
  const int halfWidth = (col2 - col1 + 1) / 2;
  const int halfHeight = (row2 - row1 + 1) / 2;
  // An even size starts out empty: columns 21 to 60 begin as left 41, right 40, and the first step
  // makes them 38 to 43. An odd size starts with its middle line.
  Rect current{row1 + halfHeight, col1 + halfWidth, row2 - halfHeight, col2 - halfWidth};
  // Each step widens by three columns and heightens by a row on each side, so that a
  // window opens at about the same pace in both directions on an 80 x 25 screen.
  for (int guard = 0; guard < 200; ++guard) {
    // Clamping lands each edge exactly on the target, which the equality test that ends the loop
    // depends on.
    current.left = std::max(current.left - 3, col1);
    current.right = std::min(current.right + 3, col2);
    if (current.top > row1) --current.top;
    if (current.bottom < row2) ++current.bottom;
    draw(current);
    if (growDelay > 0) io.WaitRetrace(growDelay);
    if (current == target) break;
  }
}

}  // namespace vevuz1
