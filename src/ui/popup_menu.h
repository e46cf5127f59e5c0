#pragma once
// The program's general chooser: a short framed list of choices.

#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/colours.h"
#include "ui/show_help.h"

namespace vevuz1 {

// Where a menu goes: its first choice's row and column (the frame and the heading lie
// around the choices), and whether the line of the keys to use is shown below it.
struct MenuPlace {
  int row = 1;
  int col = 1;
  bool keyLine = true;
};

// items[0] is the heading (empty for none), items[1..n] the choices; the choices are
// padded in place to the menu width. choice is in and out: the line highlighted first;
// on return the chosen line 1..n, 0 after Esc or the right button, n + 1 after Alt-M.
// On leaving, the text colours are red on light grey (black on a monochrome display).
void PopupMenu(Platform& io, const Colours& colours, const HelpFile& help, const MenuPlace& at,
               std::vector<std::string>& items, int& choice, int n);

}  // namespace vevuz1
