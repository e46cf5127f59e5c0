/*
 * Blanks a rectangle in one attribute and, on request, writes a page label.
 */
#include <string>

#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "ui/windows.h"

namespace vevuz1 {

void ClearMiddle(Screen& screen, const Rect& area, std::uint8_t attr, const PageLabel& label) {
  screen.cursor.row = area.top;
  screen.cursor.col = area.left;
  // A negative width would turn into a huge string length, so such a rectangle is skipped.
  if (area.right >= area.left) {
    const std::string blanks(static_cast<std::size_t>(area.right - area.left + 1), ' ');
    for (int row = area.top; row <= area.bottom; ++row)
      PutText(screen, blanks, row, area.left, attr);
  }
  // Row 0 means no label. Otherwise the text ends in column 79: ten characters fill columns 70 to
  // 79.
  if (label.row != 0) {
    const std::string text = "PG" + SignedText(label.page) + " of" + SignedText(label.pages);
    PutText(screen, text, label.row, 80 - static_cast<int>(text.size()), attr);
  }
}

}  // namespace vevuz1
