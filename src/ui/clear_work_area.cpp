#include "shell/program.h"
#include "shell/report_steps.h"
#include "ui/windows.h"

namespace vevuz1 {

void ClearWorkArea(Program& p) {
  ClearMiddle(p.screen(), 4, 1, 25, 80, 0, 0, 0, static_cast<std::uint8_t>(p.ctx.normalAttr));
}

}  // namespace vevuz1
