/*
 * Prints the player list at 132 columns, two lines to a player. The entry function fills a plan
 * with captions, headings and page settings, then passes it to RunListReport with PrintPlayer as
 * the callback. The callback takes its values from the current player record in ReportState and
 * returns how many lines it printed.
 */
#include "output/report_page.h"
#include "output/report_state.h"
#include "reports/player_report_fields.h"
#include "reports/reports.h"

namespace vevuz1 {
namespace {

constexpr int kMargin = 2;
constexpr int kWidth = 132;

// Columns here are absolute and must move together with the headings, which start at the margin:
// ADDRESS stands 26 characters into its heading, so the street goes to 2 + 26 = 28.
int PrintPlayer(ReportState& p, ReportLine& out, long) {
  out.Column(2).Text(PlayerDotted(p, kPlayerName)).Column(28).Text(PlayerDotted(p, kPlayerStreet));
  out.Column(54).Text(PlayerText(p, kPlayerPhone)).Column(64).Text(PlayerText(p, kPlayerStatus));
  out.Column(67).Text(PlayerText(p, kPlayerAge)).Column(71).Text(PlayerBirthday(p));
  out.Column(80).Text(PlayerText(p, kPlayerLeague)).Column(89).Text(PlayerText(p, kPlayerTeam));
  out.Column(101).Text(PlayerMoney(p, kPlayerDuesPaid));
  out.Column(110).Text(PlayerText(p, kPlayerShirtSize));
  out.Column(116).Text(PlayerText(p, kPlayerPaidBy)).EndLine();

  out.Column(12).Text(PlayerText(p, kPlayerParent)).Column(54).Text(PlayerText(p, kPlayerNote));
  out.Column(101).Text(PlayerText(p, kPlayerInsurance)).EndLine();
  return 2;
}

}  // namespace

void PlayerMasterCompressed(ReportState& p) {
  ListReportPlan report;
  report.title = "M A S T E R   P L A Y E R   R E P O R T";
  report.subtitle = p.sortCaption;
  report.margin = kMargin;
  report.width = kWidth;
  // Two heading lines over one rule: the second names what each player's second line holds.
  report.headings = ColumnHeadings(
      "PLAYER NAME ............. ADDRESS ................. PHONE     S AGE  BIRTHDAY LEAGUE   "
      "TEAM NAME   PAID    SHIRT  PAYMENT NOTE ",
      kMargin, kWidth);
  // Index 1 puts this line between the first heading and the rule, so ColumnHeadings must have
  // returned at least one line.
  report.headings.insert(report.headings.begin() + 1,
                         "          GUARDIAN NAME ................            INFORMATION NOTE "
                         "............                  INSURANCE COMPANY ......... ");
  report.pageBreakAt = 6;
  report.breakNeedsNextRecord = true;
  report.printRecord = PrintPlayer;
  RunListReport(p, report);
}

}  // namespace vevuz1
