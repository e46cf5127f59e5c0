#include <string>

#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "ui/windows.h"

namespace vevuz1 {

void ClearMiddle(Screen& screen, int row1, int col1, int row2, int col2, int labelRow, int page,
                 int pages, std::uint8_t attr) {
  screen.cursor.row = row1;
  screen.cursor.col = col1;
  if (col2 >= col1) {
    const std::string blanks(static_cast<std::size_t>(col2 - col1 + 1), ' ');
    for (int row = row1; row <= row2; ++row) PutText(screen, blanks, row, col1, attr);
  }
  if (labelRow != 0) {
    const std::string label = "PG" + SignedText(page) + " of" + SignedText(pages);
    PutText(screen, label, labelRow, 80 - static_cast<int>(label.size()), attr);
  }
}

}  // namespace vevuz1
