#include "shell/program.h"
#include "shell/report_steps.h"

namespace vevuz1 {

// Steps that are not written yet let the report run as if they had been answered.

}  // namespace vevuz1
