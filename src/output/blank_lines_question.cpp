#include <cmath>

#include "output/report_page.h"
#include "output/report_state.h"
#include "ui/abandon.h"
#include "ui/basic_value.h"
#include "ui/line_editor.h"

namespace vevuz1 {

void BlankLinesQuestion(ReportState& p) {
  if (p.answers) {
    p.blankLines = p.answers->blankLines;
    return;
  }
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
