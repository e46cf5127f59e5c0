/*
 * Turns the outcome of loading an index or a master record into a message box for the operator,
 * with file errors worded in ReportFileError and nothing shown for a successful load.
 */
#include "shell/report_file_error.h"

#include "data/load_index.h"
#include "data/load_master.h"
#include "platform/error_text.h"
#include "platform/text_services.h"
#include "shell/program.h"
#include "ui/windows.h"

namespace vevuz1 {

void ReportFileError(Program& p, int code, const std::string& path) {
  if (code == 0) return;
  MessageBox(p.io, p.colours(), FileErrorText(code, path));
}

void ReportIndexLoad(Program& p, const IndexLoad& load) {
  // Returns normally after a failure too, so the caller must check for itself, as PrepareFile does
  // with loadedIndexFile.
  switch (load.outcome) {
    case IndexLoad::Outcome::kNoMemory:
      MessageBox(
          p.io, p.colours(),
          " NOT ENOUGH MEMORY TO LOAD INDEX! - MAX RECORDS ALLOWED IS " + SignedText(load.allowed));
      break;
    case IndexLoad::Outcome::kOpenFailed:
    case IndexLoad::Outcome::kReadFailed:
      ReportFileError(p, load.code, load.path);
      break;
    case IndexLoad::Outcome::kLoaded:
      break;
  }
}

void ReportMasterLoad(Program& p, const MasterLoad& load, const std::string& path) {
  if (load.openFailed) ReportFileError(p, load.code, path);
}

}  // namespace vevuz1
