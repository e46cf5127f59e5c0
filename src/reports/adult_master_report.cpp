#include <string>

#include "output/report_page.h"
#include "output/report_state.h"
#include "reports/adult_report_fields.h"
#include "reports/reports.h"

namespace vevuz1 {
namespace {

constexpr int kLinesPerAdult = 6;

int PrintAdult(ReportState& p, ReportLine& out, long position) {
  // A four-digit position reaches past column 5, and the rule then starts a line of its own.
  out.Column(1).Integer(position).Column(6).Text(std::string(74, '-')).EndLine();
  out.Column(2).Text(AdultText(p, kAdultName)).Column(30).Text(AdultText(p, kAdultPhone));
  out.Column(40).Text("Position: ").Text(AdultText(p, kAdultPosition));
  out.Column(61).Text("Status: ").Text(AdultText(p, kAdultStatus)).EndLine();
  out.Column(2).Text(AdultText(p, kAdultStreet)).Column(30).Text(AdultText(p, kAdultPhone2));
  out.Column(40).Text("Certify : ").Text(AdultText(p, kAdultCertify));
  out.Column(61).Text("Leag: ").Text(AdultText(p, kAdultLeague)).EndLine();
  out.Column(2).Text(AdultText(p, kAdultCity)).Text(AdultText(p, kAdultZip));
  out.Column(30).Text("Job: ").Text(AdultText(p, kAdultJob));
  out.Column(61).Text("Team: ").Text(AdultText(p, kAdultTeam)).EndLine();
  out.Column(2).Text("Note: ").Text(AdultText(p, kAdultNote1)).EndLine();
  out.Column(2).Text("Note: ").Text(AdultText(p, kAdultNote2)).EndLine();
  return kLinesPerAdult;
}

}  // namespace

void AdultMasterReport(ReportState& p) {
  ListReportPlan report;
  report.title = "M A S T E R   A D U L T S   R E P O R T";
  report.subtitle = p.sortCaption;
  report.margin = 2;
  report.width = 80;
  report.pageBreakAt = 6;
  // A page the last adult fills still gets the next page's header before the report ends.
  report.breakNeedsNextRecord = false;
  report.printRecord = PrintAdult;
  RunListReport(p, report);
}

}  // namespace vevuz1
