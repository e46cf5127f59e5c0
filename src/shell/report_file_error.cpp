#include "shell/report_file_error.h"

#include <string>

#include "platform/dos_files.h"
#include "platform/text_services.h"
#include "shell/program.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

// Only the codes an operator can do something about get words; the rest show the
// number alone.
const char* ErrorWords(int code) {
  switch (code) {
    case kDosShortTransfer:
      return " - DISK FULL";
    case kDosFileNotFound:
      return " - NOT FOUND";
    case kDosPathNotFound:
      return " - PATH NOT FOUND";
    case kDosTooManyOpenFiles:
      return " - TOO MANY DOS FILES";
    case kDosAccessDenied:
      return " - ACCESS DENIED";
    case kDosInvalidHandle:
      return " - BAD HANDLE";
    case kDosInvalidDrive:
      return " - INVALID DRIVE";
    default:
      return "";
  }
}

}  // namespace

void ReportFileError(Program& p, int code) {
  if (code == 0) return;
  std::string message =
      " ERROR no" + SignedText(code) + " on File: " + p.ctx.currentPath + ErrorWords(code);
  MessageBox(p, message);
}

}  // namespace vevuz1
