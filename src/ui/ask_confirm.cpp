#include "platform/screen_ops.h"
#include "shell/abandon.h"
#include "shell/program.h"
#include "ui/line_editor.h"
#include "ui/windows.h"

namespace vevuz1 {

void AskConfirm(Program& p) {
  p.io.Beep();
  Screen& screen = p.screen();
  screen.cursor.row = 12;
  screen.cursor.col = 5;
  PrintText(screen, "Everything okay? (Y or N): ");
  p.promptText.clear();
  p.initialAnswer.assign(1, 'Y');  // assign(): GCC 12 warns falsely on = "Y" here
  InputLine(p, p.promptText, p.answerText, p.exitKey);
  if (p.exitKey == "\x1b" || p.answerText.empty()) throw Abandon{};
}

}  // namespace vevuz1
