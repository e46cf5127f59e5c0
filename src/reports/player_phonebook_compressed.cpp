/*
 * Prints one line per player at 132 columns, ending in one of three sets of columns, and closes
 * with money totals. The chosen variant selects both the heading's tail and the matching row
 * columns, so the two switches must agree. While the list runs, the row callback checks for a new
 * team, prints the line and adds to the totals that the closing callback prints.
 */
#include <string>

#include "output/format_text.h"
#include "output/report_page.h"
#include "output/report_state.h"
#include "reports/player_report_fields.h"
#include "reports/player_report_team_break.h"
#include "reports/reports.h"

namespace vevuz1 {
namespace {

constexpr int kMargin = 5;
constexpr int kWidth = 132;
// The three totals share this picture, while a player's own amounts use the pictures in the
// dictionary.
constexpr const char* kTotalPicture = "$#####,.##";

// The values must equal those of PhonebookColumns, which is cast to int and compared with them.
enum Variant : int { kMoney = 0, kNote = 1, kClothes = 2 };

// The tails are all 27 characters long, so the heading keeps its width. It starts at column 5 with
// 100 fixed characters, then the tail's leading blank falls on 105 and its first title on 106,
// where PrintVariantColumns starts.
const char* HeadingTail(int variant) {
  switch (variant) {
    case kMoney:
      return " DUES PD  DUESOWED F.RAISER";
    case kNote:
      return " NOTES & INFORMATION       ";
    default:
      return " BC SHIRT PANTS SCHOOL  YRS";
  }
}

void PrintVariantColumns(ReportState& p, ReportLine& out, int variant) {
  switch (variant) {
    case kMoney:
      out.Column(106).Text(PlayerMoney(p, kPlayerDuesPaid));
      out.Column(115).Text(PlayerMoney(p, kPlayerDuesOwed));
      out.Column(124).Text(PlayerMoney(p, kPlayerFundRaiser));
      break;
    case kNote:
      out.Column(106).Text(PlayerText(p, kPlayerNote));
      break;
    default:
      out.Column(106).Text(PlayerText(p, kPlayerBirthCert));
      out.Column(109).Text(PlayerText(p, kPlayerShirtSize));
      out.Column(115).Text(PlayerText(p, kPlayerPantSize));
      out.Column(121).Text(PlayerText(p, kPlayerSchool));
      out.Column(130).Text(PlayerText(p, kPlayerYears));
      break;
  }
}

// The money of the players printed, summed as stored and rounded only when printed.
struct Totals {
  long players = 0;
  double paid = 0;
  double owed = 0;
  double fundRaiser = 0;
};

}  // namespace

void PlayerPhonebookCompressed(ReportState& p, PhonebookColumns columns) {
  // Any variant the menu does not know gets the columns of the last one, as its heading does.
  const int variant = static_cast<int>(columns);
  ListReportPlan report;
  report.title = "P L A Y E R   P H O N E B O O K";
  report.subtitle = p.sortCaption;
  report.margin = kMargin;
  report.width = kWidth;
  report.headings = ColumnHeadings(
      std::string("NAME                      ADDRESS                   PHONE     S  AGE  BIRTHDAY  "
                  "LEAGUE   TEAM NAME  ") +
          HeadingTail(variant),
      kMargin, kWidth);
  report.pageBreakAt = 6;
  report.breakNeedsNextRecord = true;

  TeamBreak teamBreak(p, report.headings);
  Totals totals;
  // Both objects are held by reference: the group and the sums must carry over from one player to
  // the next, and both must outlive the run.
  report.printRecord = [&teamBreak, &totals, variant](ReportState& p, ReportLine& out, long) {
    teamBreak.BeforePlayer(p, out);
    out.Column(5)
        .Text(PlayerDotted(p, kPlayerName))
        .Column(31)
        .Text(PlayerDotted(p, kPlayerStreet));
    out.Column(57).Text(PlayerText(p, kPlayerPhone)).Column(67).Text(PlayerText(p, kPlayerStatus));
    out.Column(70).Text(PlayerText(p, kPlayerAge)).Column(75).Text(PlayerBirthday(p));
    out.Column(85).Text(PlayerText(p, kPlayerLeague)).Column(94).Text(PlayerText(p, kPlayerTeam));
    PrintVariantColumns(p, out, variant);
    out.EndLine();
    totals.players += 1;
    // Summed for every variant, so the note and clothing lists also end with money totals. A field
    // the dictionary lacks adds 0.
    totals.paid += PlayerAmount(p, kPlayerDuesPaid);
    totals.owed += PlayerAmount(p, kPlayerDuesOwed);
    totals.fundRaiser += PlayerAmount(p, kPlayerFundRaiser);
    return 1;
  };
  // Captured by reference, because a copy made here would still hold zeros when the totals are
  // printed.
  report.printTotals = [&totals](ReportState& p, ReportLine& out) {
    out.EndLine();
    out.Column(5).Text("TOTALS FOR").Integer(totals.players).Text(" PLAYERS IN REPORT:").EndLine();
    out.Column(5).Text("TOTAL PLAYER FEES PAID: ").Text(FormatNumber(kTotalPicture, totals.paid));
    out.Column(50).Text("TOTAL PLAYER FEES OWED: ").Text(FormatNumber(kTotalPicture, totals.owed));
    out.Column(93).Text("TOTAL FUND RAISER COLLECTED: ");
    out.Text(FormatNumber(kTotalPicture, totals.fundRaiser)).EndLine();
  };
  RunListReport(p, report);
}

}  // namespace vevuz1
