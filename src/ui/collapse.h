#pragma once
// Closing animations: a pop-up's rectangle is given back from the saved screen image
// with its contents squeezed toward the middle.

#include "platform/platform.h"
#include "platform/screen.h"

namespace vevuz1 {

void CollapseRows(Platform& io, const ScreenImage& saved, int row1, int col1, int row2, int col2,
                  long delay);
void CollapseColumns(Platform& io, const ScreenImage& saved, int row1, int col1, int row2, int col2,
                     long delay);

}  // namespace vevuz1
