// One-across mailing labels for the tagged sponsors, six lines each, with a check after the
// first label that the labels line up on the printer.

#include <algorithm>
#include <cstdint>

#include "output/report_channel.h"
#include "output/report_page.h"
#include "output/report_state.h"
#include "output/route_report.h"
#include "reports/reports.h"
#include "reports/sponsor_fields.h"
#include "ui/abandon.h"
#include "ui/line_editor.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

using namespace sponsor;

constexpr int kLabelWidth = 80;

void PrintLabel(ReportState& p, ReportLine& out) {
  out.EndLine();
  out.Text(Text(p, kName)).EndLine();
  out.Text(Text(p, kAddress1)).EndLine();
  out.Text(Text(p, kAddress2)).EndLine();
  out.Text(Text(p, kCity)).Text("  ").Text(Text(p, kZip)).EndLine();
  out.EndLine();
}

void CloseOutput(ReportState& p) {
  CloseReportOutput(p);
}

// Until the operator says the first label sits right on the sheet, it is printed again.
// Esc or an empty answer gives up the run, with what was printed shown or delivered.
void ConfirmAlignment(ReportState& p, ReportLine& out) {
  for (;;) {
    // The operator judges the label on the paper, so it must be there, not in a buffer.
    FlushReport(p);
    std::string answer;
    try {
      answer = AskConfirm(p.io, p.colours(), p.help());
    } catch (const Abandon&) {
      CloseOutput(p);
      throw;
    }
    if (answer != "N") return;
    PrintLabel(p, out);
  }
}

}  // namespace

void SponsorLabels(ReportState& p) {
  ClearWorkArea(p.screen(), p.colours());
  const long count =
      std::clamp<long>(p.selectedCount, 0, static_cast<long>(p.selectedRecords.size()) - 1);
  ShowProgress(p, count);

  ReportPage& page = p.page;
  page = ReportPage{};
  // Labels start at the sheet's edge; the printer learns the width, and that these are
  // labels, before it opens.
  page.margin = 1;
  page.width = kLabelWidth;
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
    PrintLabel(p, out);
    // From the command line nobody looks at the paper: the labels are taken as lined up.
    if (i == 1 && !p.answers) ConfirmAlignment(p, out);
    StopCheck(p);
  }
  // Labels run on without pages: no end of page after the last one.
  CloseOutput(p);
}

}  // namespace vevuz1
