/*
 * Asks for a final yes or no; the answer is returned unchecked, so the caller interprets it.
 */
#include "platform/screen_ops.h"
#include "ui/line_editor.h"

namespace vevuz1 {

std::string AskConfirm(Platform& io, const Colours& colours, const HelpFile& help) {
  io.Beep();
  Screen& screen = io.screen();
  screen.cursor.row = 12;
  screen.cursor.col = 5;
  PrintText(screen, "Everything okay? (Y or N): ");
  // The prompt is empty because the question is already on the screen.
  return AskAnswer(io, colours, help, "", "Y");
}

}  // namespace vevuz1
