#include "platform/screen_ops.h"
#include "shell/program.h"
#include "shell/program_exit.h"
#include "shell/report_steps.h"
#include "ui/abandon.h"

namespace vevuz1 {

void QuitToDos(Program& p) {
  const std::uint8_t attr = MakeAttr(kLightGrey, kBlack);
  Screen& screen = p.screen();
  screen.textAttr = attr;
  p.io.WipeScreen(attr);
  static constexpr const char* kReminder = "   REMEMBER TO BACKUP YOUR DATA FILES OFTEN!";
  PutText(screen, kReminder, 2, 1, attr);
  screen.cursor = CursorState{4, 1, true, 6, 7};
  p.io.Present();
  // The full screen is given back when the program ends, so the reminder is repeated on
  // the terminal's normal screen.
  throw ProgramExit{0, std::string("\n") + kReminder + "\n\n"};
}

}  // namespace vevuz1
