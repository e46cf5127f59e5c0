/*
 * Prints the adult list on wide lines: the plan carries the titles, the page measures and
 * PrintAdult to RunListReport, and PrintAdult lays out one adult as three lines of fields closed
 * by a dashed rule.
 */
#include <string>

#include "output/report_page.h"
#include "output/report_state.h"
#include "reports/adult_report_fields.h"
#include "reports/reports.h"

namespace vevuz1 {
namespace {

constexpr int kLinesPerAdult = 4;

int PrintAdult(ReportState& p, ReportLine& out, long) {
  out.Column(2).Text(AdultText(p, kAdultName)).Column(29).Text(AdultText(p, kAdultPhone));
  out.Column(39).Text(AdultText(p, kAdultPhone2)).Column(52).Text(AdultText(p, kAdultPosition));
  out.Column(67).Text(AdultText(p, kAdultJob)).Column(87).Text(AdultText(p, kAdultNote1));
  out.Column(122).Text(AdultText(p, kAdultClearance)).EndLine();
  out.Column(12).Text(AdultText(p, kAdultStreet)).Column(52).Text(AdultText(p, kAdultLeague));
  out.Column(67).Text(AdultText(p, kAdultCertify)).Column(75).Text(AdultYears(p));
  out.Column(87).Text(AdultText(p, kAdultNote2)).Column(122).Text(AdultText(p, kAdultBadgeNo));
  out.EndLine();
  out.Column(12).Text(AdultText(p, kAdultCity)).Column(34).Text(AdultText(p, kAdultZip));
  out.Column(52).Text(AdultText(p, kAdultTeam)).Column(87).Text(AdultText(p, kAdultNote3));
  out.Column(122).Text(AdultText(p, kAdultStatus)).EndLine();
  // With width 132 and margin 2 the rule is 130 dashes; a margin above the width would become a
  // huge count in the cast.
  out.Column(2).Text(std::string(static_cast<std::size_t>(p.page.width - p.page.margin), '-'));
  out.EndLine();
  // Must equal the EndLine calls above: three lines of fields and the rule.
  return kLinesPerAdult;
}

}  // namespace

void AdultMasterCompressed(ReportState& p) {
  ListReportPlan report;
  report.title = "M A S T E R   A D U L T S   R E P O R T";
  report.subtitle = p.sortCaption;
  report.margin = 2;
  report.width = 132;
  report.pageBreakAt = 7;
  // A page that the last adult fills is still followed by another header.
  report.breakNeedsNextRecord = false;
  report.printRecord = PrintAdult;
  RunListReport(p, report);
}

}  // namespace vevuz1
