/*
 * Lays out the text of the statistics page without printing it. StatisticsEntryLine builds an
 * entry from left to right, putting the separator before each piece after the league, so a
 * column's position depends on the widths of those before it. Changing a width or a picture
 * therefore means changing both heading texts as well.
 */
#include "reports/statistics_lines.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/field_numbers.h"
#include "output/format_text.h"
#include "reports/statistics_categories.h"

namespace vevuz1 {
namespace {

// The league column shows the division without its two-character prefix.
constexpr std::size_t kLeagueSkip = 2;
constexpr std::size_t kLeagueWidth = 6;
constexpr std::size_t kTeamWidth = 10;
constexpr std::size_t kNameWidth = 25;

// The pictures are the page's own, not the dictionary's: the headings are laid out for
// exactly these widths.
constexpr std::string_view kCount = "###";
constexpr std::string_view kAveragePicture = " .###";
constexpr std::string_view kInningsPicture = "###.#";
constexpr std::string_view kEraPicture = "##.###";
// The blank belongs to the column on the left: a three-digit count and this blank fill the four
// places between two colons of the heading.
constexpr std::string_view kSeparator = " :";

constexpr std::string_view kHeading1 =
    "                                              :-"
    "------- BATTING STATISTICS -------------: FIELD:"
    "------  PITCHING STATISTICS  -----:";
constexpr std::string_view kHeading2 =
    "LEAGUE :TEAM NAME  : PLAYER NAME              : "
    "1B : 2B : 3B : HR : AB : BAVG :RBI : SB : ERR  :"
    " INN  : BB : SO :E.R.A. :WIN :LOSS ";
// Both headings must be 131 characters, which is what fits from column 1 to column 131 of a
// 132-column page.
static_assert(kHeading1.size() == kStatisticsLineWidth - 1);
static_assert(kHeading2.size() == kStatisticsLineWidth - 1);

// A text field at exactly the width its column has, whatever a record holds.
std::string Column(const FileValues& player, int field, std::size_t skip, std::size_t width) {
  const std::string_view stored = FieldText(player, field);
  // The size test comes first because substr throws when its start lies past the end; a league of
  // two characters or fewer becomes six blanks.
  std::string text(stored.size() > skip ? stored.substr(skip, width) : std::string_view());
  text.resize(width, ' ');
  return text;
}

}  // namespace

std::array<std::string, 3> StatisticsHeadings(int width, int margin) {
  return {std::string(kHeading1), std::string(kHeading2),
          std::string(static_cast<std::size_t>(std::max(width - margin, 0)), '=')};
}

std::string StatisticsEntryLine(const FileValues& player, const FileDictionary& dictionary) {
  const auto number = [&](std::string_view picture, int field) {
    return FormatNumber(picture, StoredNumber(player, dictionary, field));
  };
  std::string line = Column(player, kPlayerLeague, kLeagueSkip, kLeagueWidth);
  const auto add = [&](const std::string& piece) {
    line += kSeparator;
    line += piece;
  };
  add(Column(player, kPlayerTeam, 0, kTeamWidth));
  add(Column(player, kPlayerName, 0, kNameWidth));
  for (int field : {kPlayerSingles, kPlayerDoubles, kPlayerTriples, kPlayerHomeRuns, kPlayerAtBats})
    add(number(kCount, field));
  add(number(kAveragePicture, kPlayerBattingAverage));
  add(number(kCount, kPlayerRbi));
  add(number(kCount, kPlayerStolenBases));
  // The errors column is two places wider than the other counts, so the figure gets a blank on
  // each side.
  add(" " + number(kCount, kPlayerErrors) + " ");
  add(number(kInningsPicture, kPlayerInnings));
  add(number(kCount, kPlayerWalks));
  add(number(kCount, kPlayerStrikeOuts));
  add(number(kEraPicture, kPlayerEra));
  add(number(kCount, kPlayerWins));
  add(number(kCount, kPlayerLosses));
  // When every figure fits its picture the pieces come to 129 characters, and three blanks fill
  // the line.
  line.resize(kStatisticsLineWidth, ' ');
  return line;
}

}  // namespace vevuz1
