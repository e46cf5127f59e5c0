/*
 * Turns the current file's number into a wildcard and the wildcard into one template path.
 * ChooseFormFile first probes for a match; then AnsweredTemplate settles the name when p.answers
 * is set, and otherwise PickFile lets the operator choose. Both work on the sorted names from
 * ListFiles.
 */
#include "reports/choose_form_file.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "data/dictionary.h"
#include "output/report_state.h"
#include "platform/find_files.h"
#include "platform/text_services.h"
#include "reports/pick_file.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

std::string_view TemplatePattern(int file) {
  switch (file) {
    case kAdults:
      return "AD*.FRM";
    case kPlayer:
      return "PL*.FRM";
    case kSponsors:
      return "SP*.FRM";
    default:
      return {};
  }
}

// The template the command line names, as the list would show it to be picked: by its
// name, whatever the case; the list's first when it names none.
std::string AnsweredTemplate(const std::string& pattern, const std::string& wanted) {
  const std::vector<std::string> names = ListFiles(pattern, 0).names;
  if (names.empty()) throw AnswerError{"no form template matches " + pattern};
  if (wanted.empty()) return names.front();
  std::string key = wanted;
  UpperCase(key);
  // An exact spelling wins over an earlier name that differs only in case. Failing that, "ad1.frm"
  // becomes "AD1.FRM", matches a listed "AD1.FRM", and the listed spelling is returned.
  const auto exact = std::find(names.begin(), names.end(), wanted);
  if (exact != names.end()) return *exact;
  for (const std::string& name : names) {
    std::string upper = name;
    UpperCase(upper);
    if (upper == key) return name;
  }
  std::string listed;
  for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
  throw AnswerError{"no form template '" + wanted + "' matches " + pattern + " (there are " +
                    listed + ")"};
}

}  // namespace

void ChooseFormFile(ReportState& p, std::string& chosen) {
  chosen.clear();
  const std::string_view wildcard = TemplatePattern(p.ctx.currentFile);
  if (wildcard.empty()) return;
  // Nothing is put between the two, so dataDir has to end in its separator.
  std::string pattern = p.ctx.dataDir + std::string(wildcard);

  FindState search;
  int error = 0;
  search.FindFirst(pattern, 0, error);
  if (error != 0) {
    MessageBox(p.io, p.colours(), "NO FORMS EXIST - See MAIN MENU - SETUP, Install forms Function");
    return;
  }

  if (p.answers) {
    chosen = p.ctx.dataDir + AnsweredTemplate(pattern, p.answers->formTemplate);
    return;
  }

  // Rows 10 to 15 show six names at a time.
  PickFileWindow window;
  window.top = 10;
  window.left = 30;
  window.bottom = 15;
  window.frame = Frame::kSingleSides;
  window.windowAttr = p.ctx.menuAttr;
  window.lineAttr = p.ctx.promptAttr;
  window.selectedAttr = p.ctx.menuSelectAttr;
  window.titleColour = p.ctx.monochrome == 1 ? kBlack : kRed;
  window.title = "Forms";
  window.growDelay = 500;
  window.shadow = 0;
  window.tooManyMessage = " MORE THAN 1000 FORMS - ONLY THE FIRST 1000 ARE LISTED ";
  PickFile(p, pattern, 0, window);

  // PickFile has written its result over pattern. These two go back without the directory, so that
  // the caller can tell them from a path; no template can pass for "ESC", as the wildcards end in
  // ".FRM".
  if (pattern.empty() || pattern == "ESC") {
    chosen = pattern;
    return;
  }
  chosen = p.ctx.dataDir + pattern;
}

}  // namespace vevuz1
