#pragma once
// The program's general chooser: a short framed list of choices.

#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/colours.h"
#include "ui/show_help.h"

namespace vevuz1 {

// items[0] is the heading (empty for none), items[1..n] the choices; the choices are
// padded in place to the menu width. choice is in and out: the line highlighted first;
// on return the chosen line 1..n, 0 after Esc or the right button, n + 1 after Alt-M.
// On leaving, the text colours are set to exitFg on exitBg.
void PopupMenu(Platform& io, const Colours& colours, const HelpFile& help,
               std::vector<std::string>& items, int row, int col, int exitFg, int exitBg,
               int& choice, int n, int showHelp);

}  // namespace vevuz1
