/*
 * Decides, before a player's line is printed, whether a new team group begins and whether it needs
 * a new page. It remembers the previous player's group, so it must be called once per player, in
 * print order.
 */
#include "reports/player_report_team_break.h"

#include <string_view>
#include <utility>

#include "output/report_page.h"
#include "output/report_state.h"
#include "reports/player_report_fields.h"

namespace vevuz1 {
namespace {

constexpr int kTeamNameFirst = 3;
constexpr int kTeamAgeFirst = 4;
// A group starts on a new page unless this many lines are still free for it.
constexpr int kGroupRoom = 10;

}  // namespace

bool InTeamOrder(const ReportState& p) {
  return p.ctx.currentFile == kPlayer &&
         (p.chosenOrder == kTeamNameFirst || p.chosenOrder == kTeamAgeFirst);
}

TeamBreak::TeamBreak(const ReportState& p, std::vector<std::string> headings)
    : enabled_(InTeamOrder(p)), headings_(std::move(headings)) {}

void TeamBreak::BeforePlayer(ReportState& p, ReportLine& out) {
  if (!enabled_) return;
  // Both texts keep their stored width, so league "A" with team "BC" cannot equal "AB" with "C".
  std::string group(PlayerText(p, kPlayerLeague));
  group += PlayerText(p, kPlayerTeam);
  const bool changed = !first_ && group != group_;
  first_ = false;
  group_ = std::move(group);
  if (!changed) return;

  out.EndLine();
  p.page.lineCount += 1;
  BlankLines(p);
  // With a page length of 66, a count of 56 stays on the page and 57 starts a new one.
  if (p.page.lineCount > p.ctx.pageLength - kGroupRoom) {
    out.EndPage();
    PageHeader(p);
    for (const std::string& line : headings_) {
      if (!line.empty()) out.Column(p.page.margin).Text(line);
      out.EndLine();
    }
    p.page.lineCount += static_cast<int>(headings_.size());
  }
}

}  // namespace vevuz1
