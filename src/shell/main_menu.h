#pragma once

#include "shell/program.h"

namespace vevuz1 {

// The main screen: menu bar, pull-down lists and the File Contents panel. On return
// p.mainChoice is the bar item (1 to 4) and p.subChoice the entry's row, or mainChoice
// is 0 when the operator left the bar.
void MainMenu(Program& p);

}  // namespace vevuz1
