/*
 * Prints the adults as a 132-column list, one line to a record: AdultPhonebookCompressed hands
 * RunListReport a plan whose PrintAdult carries the heading's colons down the page.
 */
#include <string>

#include "output/format_text.h"
#include "output/report_page.h"
#include "output/report_state.h"
#include "reports/adult_report_fields.h"
#include "reports/reports.h"

namespace vevuz1 {
namespace {

// The separator stands at the column given, so its colon falls under the heading's.
constexpr const char* kSeparator = " : ";

int PrintAdult(ReportState& p, ReportLine& out, long) {
  out.Column(5).Text(FillName(std::string(AdultText(p, kAdultName)), "."));
  // The separator opens with a blank, so each Column is one less than its colon's place: the
  // heading's first colon is 26 characters past margin 5, at 31, and the separator starts at 30.
  out.Column(30).Text(kSeparator).Text(AdultText(p, kAdultPhone));
  out.Column(41).Text(kSeparator).Text(AdultText(p, kAdultPosition));
  out.Column(54).Text(kSeparator).Text(AdultText(p, kAdultLeague));
  out.Column(65).Text(kSeparator).Text(AdultText(p, kAdultTeam));
  out.Column(78).Text(kSeparator).Text(AdultText(p, kAdultCertify));
  out.Column(87).Text(kSeparator).Text(AdultYears(p));
  out.Column(93).Text(kSeparator).Text(AdultText(p, kAdultStatus));
  out.Column(97).Text(kSeparator).Text(AdultText(p, kAdultNote1)).EndLine();
  return 1;
}

}  // namespace

void AdultPhonebookCompressed(ReportState& p) {
  ListReportPlan report;
  report.title = "A D U L T S   P H O N E B O O K";
  report.subtitle = p.sortCaption;
  report.margin = 5;
  report.width = 132;
  // The two literals join into one heading; a colon moved here needs its Column call in PrintAdult
  // moved too.
  report.headings = ColumnHeadings(
      "NAME                      : PHONE    : POSITION   : LEAGUE   : TEAM NAME  : "
      "CERTIFY:YEARS: S : NOTE",
      report.margin, report.width);
  report.pageBreakAt = 6;
  report.breakNeedsNextRecord = true;
  report.printRecord = PrintAdult;
  RunListReport(p, report);
}

}  // namespace vevuz1
