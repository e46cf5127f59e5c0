#pragma once
// The top players statistics after the players are chosen, for whoever has the selection
// at hand already: TopPlayersStatistics runs it after its own order and selection steps.

namespace vevuz1 {

struct ReportState;

// Over p.selectedRecords(1 .. p.selectedCount) of PLAYER: the blank-lines question, the
// category menu, the ranking, the question how many to list and the page. Every way out
// other than a finished report abandons to the main loop.
void TopStatisticsOfSelection(ReportState& p);

}  // namespace vevuz1
