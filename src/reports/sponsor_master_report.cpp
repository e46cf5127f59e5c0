// Every field of each tagged sponsor on eight 132-column lines, and the selection's money
// totals at the end.

#include <algorithm>
#include <string>

#include "output/format_text.h"
#include "output/report_page.h"
#include "output/report_state.h"
#include "reports/reports.h"
#include "reports/sponsor_fields.h"

namespace vevuz1 {
namespace {

using namespace sponsor;

constexpr int kMargin = 2;
constexpr int kWidth = 132;
constexpr int kLinesPerSponsor = 8;
constexpr int kPageBreakAt = 10;
// The totals need their line, the rule and the empty lines around them on one page.
constexpr int kTotalsRoom = 6;
constexpr std::string_view kTotalPicture = "$####,###.##";

// Summed as stored: a half cent on every sponsor adds up before the one rounding at print.
struct MoneyTotals {
  double onSigns = 0;
  double invoiced = 0;
  double paid = 0;
};

std::string Rule() {
  return std::string(kWidth - kMargin, '-');
}

void PrintSponsor(ReportState& p, ReportLine& out) {
  out.Column(2).Text(Text(p, kName));
  out.Column(32).Text(" PH: ").Text(Text(p, kPhone));
  out.Column(52).Text("CONTACT: ").Text(Text(p, kContact));
  out.Column(92).Text("PH: ").Text(Text(p, kContactPhone));
  out.Column(110).Text("TEAM: ").Text(Text(p, kLeagueName));
  // A full team name runs to column 133, one past the width: the paper takes it.
  out.Column(124).Text(Text(p, kTeam)).EndLine();

  out.Column(2).Text(Text(p, kAddress1));
  out.Column(34).Text("REF NOTE: ").Text(Text(p, kRefNote));
  out.Column(90).Text("SIGN: ").Text(Text(p, kSign));
  out.Column(103).Text("SIGN AMOUNT: ").Text(AmountText(p, kSignAmount));
  out.Column(127).Text(Text(p, kCategory)).EndLine();

  out.Column(2).Text(Text(p, kAddress2));
  out.Column(48).Text("INVOICED ON: ").Text(DateText(p, kInvoicedOn));
  out.Column(83).Text("PAID ON CK#: ").Text(Text(p, kCheckNo));
  out.Column(107).Text("PAID ON: ").Text(DateText(p, kPaidOn)).EndLine();

  out.Column(2).Text(Text(p, kCity));
  out.Column(24).Text(Text(p, kZip));
  out.Column(47).Text("INVOICED FOR: ").Text(AmountText(p, kInvoiced));
  out.Column(98).Text("GRAND TOTAL PAID: ").Text(AmountText(p, kTotalPaid)).EndLine();

  out.Column(2).Text("Attention: ").Text(Text(p, kAttention)).EndLine();
  out.Column(11).Text("NOTES: ").Text(Text(p, kNote1)).Text(" : ").Text(Text(p, kNote2));
  out.EndLine();
  out.Column(11).Text("NOTES: ").Text(Text(p, kNote3)).Text(" : ").Text(Text(p, kNote4));
  out.EndLine();
  out.Column(2).Text(Rule()).EndLine();
}

void PrintTotals(ReportState& p, ReportLine& out, const MoneyTotals& totals, long sponsors) {
  if (p.page.lineCount > p.ctx.pageLength - kTotalsRoom) {
    out.EndPage();
    PageHeader(p);
  }
  out.EndLine();
  out.Column(7).Text("REPORT ON ").Integer(sponsors).Text(" SPONSORS - TOTAL ON SIGNS: ");
  out.Text(FormatNumber(kTotalPicture, totals.onSigns));
  out.Text("    TOTAL INVOICED: ").Text(FormatNumber(kTotalPicture, totals.invoiced));
  out.Text("    TOTAL PAID: ").Text(FormatNumber(kTotalPicture, totals.paid)).EndLine();
  out.EndLine();
  out.Column(2).Text(Rule()).EndLine();
}

}  // namespace

void SponsorMasterReport(ReportState& p) {
  // The sponsors the skeleton goes through: the count it prints is the count tagged.
  const long sponsors =
      std::clamp<long>(p.selectedCount, 0, static_cast<long>(p.selectedRecords.size()) - 1);
  MoneyTotals totals;

  ListReportPlan report;
  report.title = "M A S T E R   S P O N S O R S   R E P O R T";
  report.margin = kMargin;
  report.width = kWidth;
  report.pageBreakAt = kPageBreakAt;
  report.breakNeedsNextRecord = false;
  report.printRecord = [&totals](ReportState& p, ReportLine& out, long) {
    totals.onSigns += Amount(p, kSignAmount);
    totals.invoiced += Amount(p, kInvoiced);
    totals.paid += Amount(p, kTotalPaid);
    PrintSponsor(p, out);
    return kLinesPerSponsor;
  };
  report.printTotals = [&totals, sponsors](ReportState& p, ReportLine& out) {
    PrintTotals(p, out, totals, sponsors);
  };
  RunListReport(p, report);
}

}  // namespace vevuz1
