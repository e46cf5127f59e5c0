#include <string>

#include "data/dictionary.h"
#include "data/sort_orders.h"
#include "platform/text_services.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "ui/abandon.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

// A menu text starts with its number, a full stop and a blank: "3. TEAM - NAME - AGE".
constexpr std::size_t kOrderNumberWidth = 3;

}  // namespace

void RecordSortStep(Program& p) {
  const int file = p.ctx.currentFile;
  if (file != kAdults && file != kPlayer) {
    MessageBox(p.io, p.colours(), " NOT AVAILABLE FOR THIS FILE. ");
    throw Abandon{};
  }
  // An order chosen already skips the menu.
  p.chosenOrder = p.answers ? p.answers->order : 0;
  int aborted = 0;
  ChooseSortOrder(p, file, aborted);
  if (aborted != 0) {
    MessageBox(p.io, p.colours(), " INDEX SORT ERROR Number " + SignedText(aborted));
    throw Abandon{};
  }
  // As the menu shows it: without the blanks at its end.
  std::string name = p.sortOrders[static_cast<std::size_t>(p.chosenOrder - 1)].menuText;
  TrimSpaces(name, kTrimTrailing);
  p.sortCaption = "Sorted by: " + (name.size() > kOrderNumberWidth ? name.substr(kOrderNumberWidth)
                                                                   : std::string());
}

}  // namespace vevuz1
