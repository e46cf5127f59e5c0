#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "data/dictionary.h"
#include "output/report_page.h"
#include "output/report_state.h"
#include "output/route_report.h"
#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "reports/choose_form_file.h"
#include "reports/form_template.h"
#include "reports/print_form.h"
#include "reports/reports.h"
#include "ui/abandon.h"
#include "ui/basic_value.h"
#include "ui/line_editor.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kStoppedInForm = 3;
constexpr int kNarrowWidth = 80;
constexpr int kWideWidth = 132;

// The records of a forms run with data, as the steps before it selected them.
int SelectedRecords(const ReportState& p) {
  return std::clamp(p.selectedCount, 0, static_cast<int>(p.selectedRecords.size()) - 1);
}

// The number of blank forms; Esc abandons the run, an answer that is not a number is 0.
int AskBlankCount(ReportState& p) {
  ClearWorkArea(p.screen(), p.colours());
  if (p.answers) return p.answers->copies;
  Screen& screen = p.screen();
  screen.textAttr = MakeAttr(p.ctx.screenFg, p.ctx.screenBg);
  screen.cursor.row = 10;
  screen.cursor.col = 10;
  // Nothing typed is no number, so no forms; only Esc abandons.
  const std::string answer =
      AskAnswer(p.io, p.colours(), p.help(), "Enter number of BLANK forms to print: ", "01",
                EmptyAnswer::kStands);
  const double count = std::nearbyint(BasicValue(answer));
  return count >= 1 ? static_cast<int>(std::min(count, 99.0)) : 0;
}

// A text printer job sets its type by the width it is told before it opens, so a template
// with lines past 80 columns, or one that asks for condensed print, is printed as a wide
// report rather than folded. A template that cannot be read is left to the form printer to
// report.
int TemplateWidth(const std::string& templatePath) {
  std::vector<std::string> lines;
  if (ReadFormTemplate(templatePath, lines) != 0) return kNarrowWidth;
  for (const std::string& line : lines) {
    const std::size_t end = line.find_last_not_of(' ');
    if (end != std::string::npos && end + 1 > static_cast<std::size_t>(kNarrowWidth)) {
      return kWideWidth;
    }
    if (line.find("^P2") != std::string::npos || line.find("^p2") != std::string::npos) {
      return kWideWidth;
    }
  }
  return kNarrowWidth;
}

void ShowFormCount(ReportState& p, int i, int n) {
  Screen& screen = p.screen();
  screen.textAttr = MakeAttr(p.ctx.screenFg, p.ctx.screenBg);
  screen.cursor.row = 6;
  screen.cursor.col = 4;
  PrintText(screen, "Printing Form" + SignedText(i) + "  of" + SignedText(n) + " ");
}

void CloseOutput(ReportState& p) {
  CloseReportOutput(p);
}

}  // namespace

void PrintForms(ReportState& p, FormData data) {
  const int withData = data == FormData::kWith ? 1 : 0;
  const int n = withData == 1 ? SelectedRecords(p) : AskBlankCount(p);

  ClearWorkArea(p.screen(), p.colours());
  std::string templatePath;
  ChooseFormFile(p, templatePath);
  if (templatePath.empty() || templatePath == "ESC") throw Abandon{};

  p.page = ReportPage{};
  p.page.width = TemplateWidth(templatePath);
  OpenReportOutput(p);
  int formState = 0;
  ShowPrintHint(p.screen(), p.colours());

  const int file = p.ctx.currentFile;
  StartProgress(p, n);
  for (int i = 1; i <= n; ++i) {
    ShowFormCount(p, i, n);
    NoteProgress(p, i);
    StopCheck(p);
    if (withData == 1) {
      p.files.ReadRecord(p.currentChannel, file, p.selectedRecords[static_cast<std::size_t>(i)]);
    }
    PrintForm(p, templatePath, file, p.nameOrder, withData, formState);
    if (formState == kStoppedInForm) {
      CloseOutput(p);
      throw Abandon{};
    }
  }
  CloseOutput(p);
}

}  // namespace vevuz1
