/*
 * Prints the adults as an 80-column phone list: AdultPhonebookBig fills in a plan and hands it to
 * RunListReport, with PrintAdult as the routine that sets one record on one line.
 */
#include <string>

#include "output/format_text.h"
#include "output/report_page.h"
#include "output/report_state.h"
#include "reports/adult_report_fields.h"
#include "reports/reports.h"

namespace vevuz1 {
namespace {

std::string Dotted(const ReportState& p, int field) {
  return FillName(std::string(AdultText(p, field)), ".");
}

int PrintAdult(ReportState& p, ReportLine& out, long) {
  // The columns follow the heading text at margin 5: ADDRESS begins 26 characters in, so the
  // street goes to 31, and PHONE begins 52 in, so the phone goes to 57.
  out.Column(5).Text(Dotted(p, kAdultName)).Column(31).Text(Dotted(p, kAdultStreet));
  out.Column(57).Text(AdultText(p, kAdultPhone));
  out.Column(66).Text(" ").Text(AdultText(p, kAdultStatus)).Text(" ");
  out.Text(AdultText(p, kAdultPosition)).EndLine();
  return 1;
}

}  // namespace

void AdultPhonebookBig(ReportState& p) {
  ListReportPlan report;
  report.title = "A D U L T S   P H O N E B O O K";
  report.subtitle = p.sortCaption;
  report.margin = 5;
  report.width = 80;
  report.headings =
      ColumnHeadings("NAME                      ADDRESS                   PHONE     S POSITION",
                     report.margin, report.width);
  report.pageBreakAt = 6;
  report.breakNeedsNextRecord = true;
  report.printRecord = PrintAdult;
  RunListReport(p, report);
}

}  // namespace vevuz1
