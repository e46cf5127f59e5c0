#include "data/error_trap.h"

#include <string>

#include "output/report_channel.h"
#include "platform/error_text.h"
#include "shell/program.h"
#include "shell/windows.h"

namespace vevuz1 {

void ErrorTrap(Program& p, int number) {
  std::string text = ErrorText(number);
  switch (number) {
    case 52:
    case 53:
    case 54:
    case 64:
    case 75:
    case 76:
      text += " `" + p.ctx.currentPath + "' ";
      break;
    default:
      break;
  }
  MessageBox(p, p.versionText + " - " + text);
  // The next report asks for its destination again, and no spool file is left behind.
  if (p.output.phase > 0) AbandonReportOutput(p);
}

}  // namespace vevuz1
