/*
 * Settles the order in which a report prints names and leaves it in p.nameOrder, 1 for First Last
 * and 0 for Last, First. Answers from the command line are used without showing the menu.
 */
#include <string>
#include <vector>

#include "shell/program.h"
#include "shell/report_steps.h"
#include "ui/abandon.h"
#include "ui/popup_menu.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kMenuRow = 7;
constexpr int kMenuCol = 10;
constexpr int kAsStored = 1;
constexpr int kSwapped = 2;

}  // namespace

void NameOrderStep(Program& p) {
  ClearWorkArea(p.screen(), p.colours());
  if (p.answers) {
    p.nameOrder = p.answers->namesSwapped ? 1 : 0;
    return;
  }
  // The title takes index 0, so choices 1 and 2 match the entries' own positions.
  std::vector<std::string> items = {"*** SELECT NAME OPTION ***", "Print NAMES as Last, First",
                                    "Print NAMES as First Last"};
  int choice = kAsStored;
  PopupMenu(p.io, p.colours(), p.help(), {kMenuRow, kMenuCol}, items, choice, kSwapped);
  // Esc, the right button and Alt-M all leave without a choice.
  if (choice != kAsStored && choice != kSwapped) throw Abandon{};
  // Reached only with a valid choice; Abandon leaves nameOrder as it was.
  p.nameOrder = choice == kSwapped ? 1 : 0;
  ClearWorkArea(p.screen(), p.colours());
}

}  // namespace vevuz1
