/*
 * Prints a player as a block of labelled lines under a numbered rule, so the plan carries no
 * column headings. RunListReport receives the plan and calls back for a block, which is filled
 * from the current player record in ReportState. The callback returns the number of lines to count
 * for the block.
 */
#include <string>

#include "output/format_text.h"
#include "output/report_page.h"
#include "output/report_state.h"
#include "reports/player_report_fields.h"
#include "reports/reports.h"

namespace vevuz1 {
namespace {

constexpr const char* kNoPhone = "___-____";
constexpr const char* kNoBirthday = "__/__/__";
// Starting at column 6, the rule ends at 6 + 74 - 1 = 79, inside the 80-column width.
constexpr int kRuleLength = 74;
// Seven printed lines, counted as eight: the paper keeps a line's room between players.
constexpr int kLinesPerPlayer = 8;

int PrintPlayer(ReportState& p, ReportLine& out, long position) {
  // The stored text keeps its trailing blanks, so it must be stripped before it can test as empty.
  // The shorter text shifts nothing, because the next item sets its own column.
  std::string phone(PlayerText(p, kPlayerPhone));
  Strip(phone);
  if (phone.empty()) phone = kNoPhone;
  // Tested first because PlayerBirthday returns MO/DY/YR, not underscores, when there is no date.
  const std::string birthday = HasBirthDate(p) ? PlayerBirthday(p) : kNoBirthday;

  out.Column(1).Integer(position).Column(6).Text(std::string(kRuleLength, '-')).EndLine();

  out.Column(2).Text(PlayerText(p, kPlayerName)).Column(30).Text(phone);
  out.Column(40).Text("Shirt: ").Text(PlayerText(p, kPlayerShirtNumber));
  out.Column(52).Text("Status: ").Text(PlayerText(p, kPlayerStatus));
  // The two leading blanks put the league at 62 + 6 = 68, in line with the team (62 + 6) and the
  // school (60 + 8) below.
  out.Column(62).Text("  Lg: ").Text(PlayerText(p, kPlayerLeague)).EndLine();

  out.Column(2).Text(PlayerText(p, kPlayerStreet)).Column(30).Text(birthday);
  out.Column(41).Text("Size: ").Text(PlayerText(p, kPlayerShirtSize));
  out.Column(62).Text("Team: ").Text(PlayerText(p, kPlayerTeam)).EndLine();

  // The zip has no column of its own: the city's full stored width decides where it begins.
  out.Column(2).Text(PlayerText(p, kPlayerCity)).Text(PlayerText(p, kPlayerZip));
  out.Column(30).Text("Age: ").Text(PlayerText(p, kPlayerAge));
  out.Column(41).Text("Pant: ").Text(PlayerText(p, kPlayerPantSize));
  out.Column(60).Text("School: ").Text(PlayerText(p, kPlayerSchool)).EndLine();

  out.Column(2).Text("Parent: ").Text(PlayerText(p, kPlayerParent));
  out.Column(40).Text("Insur: ").Text(PlayerText(p, kPlayerInsurance)).EndLine();

  out.Column(2).Text("DOB Cert: ").Text(PlayerText(p, kPlayerBirthCert));
  out.Column(15).Text("Played: ").Text(PlayerText(p, kPlayerYears));
  out.Column(26).Text("Allstar: ").Text(PlayerText(p, kPlayerAllStar));
  out.Column(40).Text("Throw: ").Text(PlayerText(p, kPlayerThrows));
  out.Column(50).Text("Bats: ").Text(PlayerText(p, kPlayerBats));
  out.Column(58).Text("By: ").Text(PlayerText(p, kPlayerPaidBy)).EndLine();

  out.Column(2).Text("Note: ").Text(PlayerText(p, kPlayerNote));
  out.Column(50).Text("Fund: ").Text(PlayerMoney(p, kPlayerFundRaiser));
  out.Column(66).Text("Paid: ").Text(PlayerMoney(p, kPlayerDuesPaid)).EndLine();
  return kLinesPerPlayer;
}

}  // namespace

void PlayerMasterReport(ReportState& p) {
  ListReportPlan report;
  report.title = "M A S T E R   P L A Y E R   R E P O R T";
  report.subtitle = p.sortCaption;
  report.margin = 2;
  report.width = 80;
  report.pageBreakAt = 8;
  // The page is ended after the last player too, so a report whose last player fills its
  // page ends on one that holds only the header.
  report.breakNeedsNextRecord = false;
  report.printRecord = PrintPlayer;
  RunListReport(p, report);
}

}  // namespace vevuz1
