#include "data/dictionary.h"
#include "select/select_by_tagging.h"
#include "select/select_records.h"
#include "select/zip_order.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "ui/abandon.h"

namespace vevuz1 {

void RecordSelectStep(Program& p) {
  if (p.answers) {
    SelectRecords(p, p.answers->select);
  } else if (SelectByTagging(p, p.letterSearch) == 0) {
    // A report over no records has nothing to print: back to the main menu.
    throw Abandon{};
  }
  const int file = p.ctx.currentFile;
  if (file == kPlayer || file == kAdults) ZipQuestion(p);
}

}  // namespace vevuz1
