#include "platform/screen_ops.h"
#include "ui/windows.h"

namespace vevuz1 {

void ShowPrintHint(Program& p) {
  PutText(p.screen(), "Press F2 to pause, ESC to stop printing", 23, 20,
          static_cast<std::uint8_t>(p.ctx.promptAttr));
}

}  // namespace vevuz1
