#include "shell/error_trap.h"

#include <string>

#include "output/report_channel.h"
#include "platform/error_text.h"
#include "platform/run_time_error.h"
#include "shell/program.h"
#include "ui/windows.h"

namespace vevuz1 {

void ErrorTrap(Program& p, const RunTimeError& error) {
  std::string text = ErrorText(error.number());
  switch (error.number()) {
    case kBadFileNumber:
    case kFileNotFound:
    case kBadFileMode:
    case kBadFileName:
    case kPathFileAccessError:
    case kPathNotFound:
      text += " `" + error.path() + "' ";
      break;
    default:
      break;
  }
  MessageBox(p.io, p.colours(), p.versionText + " - " + text);
  // The next report asks for its destination again, and no spool file is left behind.
  AbandonReportOutput(p);
}

}  // namespace vevuz1
