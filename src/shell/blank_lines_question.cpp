#include <cmath>

#include "shell/program.h"
#include "shell/report_steps.h"
#include "ui/abandon.h"
#include "ui/basic_value.h"
#include "ui/line_editor.h"

namespace vevuz1 {

void BlankLinesQuestion(Program& p) {
  for (;;) {
    p.screen().cursor.row = 16;
    p.screen().cursor.col = 5;
    const std::string answer =
        AskAnswer(p.io, p.colours(), p.help(), "Number BLANK Lines (0,1,2): ", "0");
    const double lines = std::nearbyint(BasicValue(answer));
    if (lines >= 0 && lines <= 2) {
      p.blankLines = static_cast<int>(lines);
      return;
    }
    // Out of range is met with the plain beep, not the error tones, and asked again.
    p.io.Beep();
  }
}

}  // namespace vevuz1
