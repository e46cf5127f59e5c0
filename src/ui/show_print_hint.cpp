/*
 * Puts the hint for the printing keys up in the prompt colour.
 */
#include "platform/screen_ops.h"
#include "ui/windows.h"

namespace vevuz1 {

void ShowPrintHint(Screen& screen, const Colours& colours) {
  PutText(screen, "Press F2 to pause, ESC to stop printing", 23, 20, colours.prompt);
}

}  // namespace vevuz1
