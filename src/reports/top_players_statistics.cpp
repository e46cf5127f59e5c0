/*
 * Ranks the selected players on one statistic and prints the head of the ranking, a line per
 * player. TopStatisticsOfSelection sets the order: RankSelection reads the records for their keys,
 * ExchangeSort reorders keys and record numbers together, AskHowMany settles the length, and
 * PrintRanking reads the records again in ranked order. The sort works on p.selectedRecords
 * itself, so the selection stays in ranked order afterwards. When p.answers is set, category and
 * count come from there instead of the menu and the prompt.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/dictionary.h"
#include "output/report_page.h"
#include "output/report_state.h"
#include "output/route_report.h"
#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "reports/reports.h"
#include "reports/statistics_categories.h"
#include "reports/statistics_exchange_sort.h"
#include "reports/statistics_lines.h"
#include "reports/statistics_report.h"
#include "ui/abandon.h"
#include "ui/basic_value.h"
#include "ui/line_editor.h"
#include "ui/popup_menu.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr std::string_view kTitle = "T O P   S T A T I S T I C S";
constexpr int kWidth = 132;
constexpr int kMargin = 1;
// A page takes no further entry once it holds more lines than the page length less this.
constexpr int kPageBreakAt = 6;

constexpr std::string_view kMenuTitle = " SELECT CATEGORY FOR TOP STATS ";
constexpr int kMenuRow = 8;
constexpr int kMenuCol = 20;
// The menu texts start "A. ", "B. ", ...; the subtitle is the rest.
constexpr std::size_t kMenuLetterWidth = 3;
// These two are the table rows marked ascending, counted from 1; if those rows move, these numbers
// must follow.
constexpr int kEra = 9;
constexpr int kWalks = 11;

constexpr int kStatusRow = 5;
constexpr int kStatusCol = 5;
constexpr std::string_view kSearching = "Searching Player File ....";
constexpr std::string_view kSortingDown = "  Sorting in Descending Order ...";
constexpr std::string_view kSortingUp = "Sorting in Ascending Order ....";
constexpr std::string_view kHaveData = " Players have Data on Statistic Selected.";
constexpr std::string_view kHowMany = "HOW MANY TOP PLAYERS DO YOU WANT TO LIST?";
constexpr std::size_t kAnswerWidth = 4;

std::uint8_t ScreenAttr(const ReportState& p) {
  return MakeAttr(p.ctx.screenFg, p.ctx.screenBg);
}

// Replaces the whole page state, so it has to run before the blank-lines setting and the subtitle
// are stored in it.
void SetUpPage(ReportState& p) {
  p.page = ReportPage{};
  p.page.margin = kMargin;
  p.page.width = kWidth;
  p.page.title = kTitle;
}

// The chosen category, 1 to 13.
int ChooseCategory(ReportState& p) {
  if (p.answers) return p.answers->category;
  // The title takes element 0, so the texts start at element 1 and the choice is the category
  // number itself.
  std::vector<std::string> items{std::string(kMenuTitle)};
  for (const StatCategory& c : StatCategories()) items.emplace_back(c.menuText);
  int choice = 1;
  PopupMenu(p.io, p.colours(), p.help(), {kMenuRow, kMenuCol}, items, choice, kStatCategoryCount);
  if (choice < 1 || choice > kStatCategoryCount) throw Abandon{};
  return choice;
}

// The keys run parallel to p.selectedRecords until the last sort is done. The count only feeds the
// suggested answer: players without data are ranked too and can be listed.
struct Ranking {
  std::vector<double> keys;  // element 0 unused, as in the selection list
  int withData = 0;
};

// Needs the selection in its original order, because the loop index is passed on as the position
// that sets apart players without innings.
Ranking RankSelection(ReportState& p, int category, int n) {
  const std::uint8_t attr = ScreenAttr(p);
  PutText(p.screen(), kSearching, kStatusRow, kStatusCol, attr);
  Ranking ranking;
  ranking.keys.assign(static_cast<std::size_t>(n) + 1, 0.0);
  const FileDictionary& dictionary = p.files.dictionary().files[kPlayer];
  for (int i = 1; i <= n; ++i) {
    p.files.ReadRecord(p.currentChannel, kPlayer, p.selectedRecords[static_cast<std::size_t>(i)]);
    const StatKey key = StatKeyOf(p.files.values(kPlayer), dictionary, category, i);
    if (key.hasData) ++ranking.withData;
    ranking.keys[static_cast<std::size_t>(i)] = key.key;
  }
  // The sort itself runs in the caller after this returns. The text goes right behind the 26
  // characters of the searching message, at column 31.
  PutText(p.screen(), kSortingDown, kStatusRow, kStatusCol + static_cast<int>(kSearching.size()),
          attr);
  return ranking;
}

// A view of the state's own list, not a copy, so sorting it reorders the selection. It includes
// the unused element 0 and so has the same n + 1 elements as the keys.
std::span<std::int16_t> Selection(ReportState& p, int n) {
  return std::span<std::int16_t>(p.selectedRecords).first(static_cast<std::size_t>(n) + 1);
}

// How many entries to print, 1 to n; asked until the answer is one of them. From the
// command line the answers' count, or the one offered; more than n is an AnswerError.
int AskHowMany(ReportState& p, int withData, int n) {
  if (p.answers) {
    // A count of zero or less means none was given; the number of players with data is then used,
    // or 1 if there are none.
    const int wanted = p.answers->count > 0 ? p.answers->count : std::max(withData, 1);
    if (wanted > n) {
      throw AnswerError{"--count " + std::to_string(wanted) + " is more than the " +
                        std::to_string(n) + " players selected"};
    }
    return wanted;
  }
  std::string suggested = SignedText(withData > 0 ? withData : 1);
  if (suggested.size() < kAnswerWidth) suggested.insert(0, kAnswerWidth - suggested.size(), ' ');
  const std::uint8_t attr = ScreenAttr(p);
  Screen& screen = p.screen();
  for (;;) {
    ClearWorkArea(p.screen(), p.colours());
    PutText(screen, SignedText(withData) + " " + std::string(kHaveData), 10, 5, attr);
    PutText(screen, kHowMany, 12, 5, attr);
    screen.cursor.row = 14;
    screen.cursor.col = 10;
    const std::string answer =
        AskAnswer(p.io, p.colours(), p.help(), " Enter 1 to" + SignedText(n) + ": ", suggested);
    // Rounded to a whole number first: under the default rounding mode 2.5 becomes 2, and 0.5
    // becomes 0 and is refused. The range is tested while the value is still a double, since
    // converting one too large for an int is undefined.
    const double wanted = std::nearbyint(BasicValue(answer));
    if (wanted >= 1 && wanted <= n) return static_cast<int>(wanted);
    p.io.Beep();
  }
}

void StartPage(ReportState& p, ReportLine& out) {
  PageHeader(p);
  for (const std::string& line : StatisticsHeadings(p.page.width, p.page.margin)) {
    out.Column(p.page.margin).Text(line).EndLine();
  }
  // Counts the three heading lines, so that the page-break test in PrintRanking allows for them.
  p.page.lineCount += 3;
}

void PrintRanking(ReportState& p, int entries) {
  ClearWorkArea(p.screen(), p.colours());
  ShowPrintHint(p.screen(), p.colours());
  OpenReportOutput(p);
  ReportLine out(p);
  if (IsPrinterOutput(p)) out.Control(p.ctx.printerInit).Control(p.ctx.printerCondensed);

  StartPage(p, out);
  const FileDictionary& dictionary = p.files.dictionary().files[kPlayer];
  const std::string of = " of" + SignedText(entries) + " ";
  StartProgress(p, entries);
  for (int i = 1; i <= entries; ++i) {
    PutText(p.screen(), "  Printing ..." + SignedText(i) + " " + of, kStatusRow, kStatusCol,
            ScreenAttr(p));
    NoteProgress(p, i);
    // The record has to be read again: ranking left only the last one read in memory, and the
    // numbers have since changed places.
    p.files.ReadRecord(p.currentChannel, kPlayer, p.selectedRecords[static_cast<std::size_t>(i)]);
    const std::string line = StatisticsEntryLine(p.files.values(kPlayer), dictionary);
    // Tested before an entry is printed, so a new page starts only when an entry follows. With a
    // page length of 66, an entry still goes on at a count of 60, while at 61 the page ends first.
    if (p.page.lineCount > p.ctx.pageLength - kPageBreakAt) {
      out.EndPage();
      StartPage(p, out);
    }
    out.Column(p.page.margin).Text(line).EndLine();
    p.page.lineCount += 1;
    BlankLines(p);
    StopCheck(p);
  }
  out.EndPage();
  CloseReportOutput(p);
}

}  // namespace

void TopStatisticsOfSelection(ReportState& p) {
  SetUpPage(p);
  // Element 0 is not used, so a list of 501 elements allows at most 500 players.
  const int n = std::clamp(p.selectedCount, 0, static_cast<int>(p.selectedRecords.size()) - 1);
  if (n == 0) throw Abandon{};

  ClearWorkArea(p.screen(), p.colours());
  BlankLinesQuestion(p);
  p.page.blankLines = p.blankLines;
  ClearWorkArea(p.screen(), p.colours());

  const int category = ChooseCategory(p);
  // Dropping three characters turns "A. BAVG - Batting Average" into "BAVG - Batting Average"; the
  // blanks that align shorter names stay.
  p.page.subtitle = std::string(
      StatCategories()[static_cast<std::size_t>(category - 1)].menuText.substr(kMenuLetterWidth));

  Ranking ranking = RankSelection(p, category, n);
  ExchangeSort(ranking.keys, Selection(p, n), true);
  const int entries = AskHowMany(p, ranking.withData, n);
  // The second sort starts from the descending order and must cover all n, because the smallest
  // keys are now at the end. Averages 2.0 and 4.5 with a third player without innings stand as
  // 100002, 4.5, 2.0 and become 2.0, 4.5, 100002; sorting only the entries wanted would list the
  // wrong players.
  if (category == kEra || category == kWalks) {
    PutText(p.screen(), kSortingUp, 16, 10, ScreenAttr(p));
    ExchangeSort(ranking.keys, Selection(p, n), false);
  }
  PrintRanking(p, entries);
}

// The channel must be set before the hand-over, because both reading passes use p.currentChannel.
void TopPlayersStatistics(ReportState& p) {
  p.ctx.currentFile = kPlayer;
  p.currentChannel = kPlayer + 1;
  TopStatisticsOfSelection(p);
}

}  // namespace vevuz1
