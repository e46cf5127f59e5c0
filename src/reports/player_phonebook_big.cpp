/*
 * Prints one line per player at 80 columns, letting TeamBreak set team groups apart before the
 * line is written.
 */
#include "output/report_page.h"
#include "output/report_state.h"
#include "reports/player_report_fields.h"
#include "reports/player_report_team_break.h"
#include "reports/reports.h"

namespace vevuz1 {

void PlayerPhonebookBig(ReportState& p) {
  ListReportPlan report;
  report.title = "P L A Y E R   P H O N E B O O K";
  report.subtitle = p.sortCaption;
  report.margin = 7;
  report.width = 80;
  report.headings =
      ColumnHeadings("NAME                      ADDRESS                   PHONE     S  AGE  ",
                     report.margin, report.width);
  report.pageBreakAt = 4;
  report.breakNeedsNextRecord = true;
  // Must follow the headings, since it takes its own copy of them to repeat on a new page.
  TeamBreak teamBreak(p, report.headings);
  // Refers to the local teamBreak, so the plan must not run after this function returns.
  report.printRecord = [&teamBreak](ReportState& p, ReportLine& out, long) {
    teamBreak.BeforePlayer(p, out);
    out.Column(7)
        .Text(PlayerDotted(p, kPlayerName))
        .Column(33)
        .Text(PlayerDotted(p, kPlayerStreet));
    out.Column(59).Text(PlayerText(p, kPlayerPhone)).Column(69).Text(PlayerText(p, kPlayerStatus));
    out.Column(72).Text(PlayerText(p, kPlayerAge)).EndLine();
    // Counts the player's line alone; TeamBreak adds its own to the page count.
    return 1;
  };
  RunListReport(p, report);
}

}  // namespace vevuz1
