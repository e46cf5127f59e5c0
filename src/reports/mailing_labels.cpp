#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "output/format_text.h"
#include "output/report_channel.h"
#include "output/report_page.h"
#include "output/report_state.h"
#include "output/route_report.h"
#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "reports/reports.h"
#include "ui/abandon.h"
#include "ui/line_editor.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kNameField = 0;
constexpr int kStreetField = 1;
constexpr int kCityField = 2;
constexpr int kZipField = 3;
constexpr std::size_t kTopLineWidth = 22;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string AskTopLine(ReportState& p) {
  Screen& screen = p.screen();
  screen.textAttr = MakeAttr(p.ctx.screenFg, p.ctx.screenBg);
  screen.cursor.row = 6;
  screen.cursor.col = 1;
  PrintText(screen, "Enter TOPLINE Desired: ");
  const std::string offered =
      Padded(p.ctx.currentFile == kPlayer ? "To the Parents of:" : "TO:", kTopLineWidth);
  if (p.answers) {
    std::string given = p.answers->topLine.empty() ? offered : p.answers->topLine;
    // As a typed answer is: without the blanks around it.
    TrimText(given, kTrimLeading | kTrimTrailing);
    return Padded(given, kTopLineWidth);
  }
  return Padded(AskAnswer(p.io, p.colours(), p.help(), "", offered), kTopLineWidth);
}

void PrintLabel(ReportState& p, const std::string& topLine) {
  const FileValues& record = p.files.values(p.ctx.currentFile);
  ReportLine out(p);
  out.EndLine();
  out.Text(topLine).EndLine();
  out.Text(FieldText(record, kNameField)).EndLine();
  out.Text(FieldText(record, kStreetField)).EndLine();
  out.Text(FieldText(record, kCityField)).Text("  ").Text(FieldText(record, kZipField)).EndLine();
  out.EndLine();
}

// The operator looks at the first label on the paper and has it printed again until the
// labels line up: false asks for it once more. Giving up closes the output and abandons.
bool LabelsLineUp(ReportState& p) {
  FlushReport(p);
  std::string answer;
  try {
    answer = AskConfirm(p.io, p.colours(), p.help());
  } catch (const Abandon&) {
    CloseReportOutput(p);
    throw;
  }
  return answer != "N";
}

}  // namespace

void MailingLabels(ReportState& p) {
  ClearWorkArea(p.screen(), p.colours());
  const long count =
      std::clamp<long>(p.selectedCount, 0, static_cast<long>(p.selectedRecords.size()) - 1);
  ReportPage& page = p.page;
  page = ReportPage{};
  ShowProgress(p, count);
  const std::string topLine = AskTopLine(p);

  // The printer is told the width, and that these are labels, when it opens.
  page.width = 80;
  page.labels = true;
  OpenReportOutput(p);
  ReportLine out(p);
  if (IsPrinterOutput(p)) {
    out.Control(p.ctx.printerInit);
    out.Control(p.ctx.printerNormal);
  }

  for (long i = 1; i <= count; ++i) {
    p.files.ReadRecord(p.currentChannel, p.ctx.currentFile,
                       p.selectedRecords[static_cast<std::size_t>(i)]);
    ShowProgressCount(p, i);
    if (p.nameOrder == 1) {
      std::vector<std::string>& texts = p.files.values(p.ctx.currentFile).fieldText;
      if (static_cast<std::size_t>(kNameField) < texts.size()) SwapName(texts[kNameField]);
    }
    PrintLabel(p, topLine);
    // From the command line nobody looks at the paper: the labels are taken as lined up.
    if (i == 1 && !p.answers) {
      while (!LabelsLineUp(p)) PrintLabel(p, topLine);
    }
    StopCheck(p);
  }
  CloseReportOutput(p);
}

}  // namespace vevuz1
