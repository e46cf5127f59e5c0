// One line per tagged sponsor: who to call, the team and the money paid, with the total
// paid at the end.

#include "output/report_page.h"
#include "output/report_state.h"
#include "reports/reports.h"
#include "reports/sponsor_fields.h"

namespace vevuz1 {
namespace {

using namespace sponsor;

constexpr int kMargin = 2;
constexpr int kWidth = 132;
constexpr int kPageBreakAt = 6;

void PrintSponsor(ReportState& p, ReportLine& out) {
  out.Column(2).Text(Text(p, kName));
  out.Column(33).Text(Text(p, kAttention));
  out.Column(64).Text(Text(p, kPhone));
  out.Column(79).Text(Text(p, kLeagueName));
  out.Column(88).Text(Text(p, kTeam));
  out.Column(101).Text(AmountText(p, kTotalPaid));
  out.Column(114).Text(Text(p, kSign)).Text(" ").Text(Text(p, kCategory)).Text(" ");
  out.Text(Text(p, kZip)).EndLine();
}

}  // namespace

void SponsorPhonebook(ReportState& p) {
  // Summed as stored; rounded once, when printed.
  double totalPaid = 0;

  ListReportPlan report;
  report.title = "S P O N S O R   P H O N E B O O K";
  report.margin = kMargin;
  report.width = kWidth;
  report.headings = ColumnHeadings(
      "NAME                           ATTENTION                      PHONE          LEAGUE   "
      "TEAM NAME     FEE TOTAL  SIGN CAT ZIP",
      kMargin, kWidth);
  report.pageBreakAt = kPageBreakAt;
  report.breakNeedsNextRecord = true;
  report.printRecord = [&totalPaid](ReportState& p, ReportLine& out, long) {
    PrintSponsor(p, out);
    totalPaid += Amount(p, kTotalPaid);
    return 1;
  };
  report.printTotals = [&totalPaid](ReportState& p, ReportLine& out) {
    out.EndLine();
    // The total takes the picture of the amounts above it, so it lines up with them.
    out.Column(82).Text("TOTAL .....");
    out.Column(101).Text(FormatNumber(Picture(p, kTotalPaid), totalPaid)).EndLine();
  };
  RunListReport(p, report);
}

}  // namespace vevuz1
