#include "output/show_help.h"

#include "shell/program.h"

namespace vevuz1 {

// The topic viewer is not built yet: F1 does nothing.
void ShowHelp(Program& p) {}

}  // namespace vevuz1
