#include "reports/reports.h"

#include "shell/program.h"

namespace vevuz1 {

// Reports that are not written yet return straight to the main menu.
void PrintForms(Program&) {}

}  // namespace vevuz1
