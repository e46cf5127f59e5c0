#include "shell/report_file_error.h"

#include "platform/error_text.h"
#include "shell/program.h"
#include "ui/windows.h"

namespace vevuz1 {

void ReportFileError(Program& p, int code, const std::string& path) {
  if (code == 0) return;
  MessageBox(p.io, p.colours(), FileErrorText(code, path));
}

}  // namespace vevuz1
