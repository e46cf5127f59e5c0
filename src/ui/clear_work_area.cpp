/*
 * Blanks rows 4 to 25 over the full width, leaving rows 1 to 3 alone.
 */
#include "ui/windows.h"

namespace vevuz1 {

void ClearWorkArea(Screen& screen, const Colours& colours) {
  ClearMiddle(screen, {4, 1, 25, 80}, colours.normal);
}

}  // namespace vevuz1
