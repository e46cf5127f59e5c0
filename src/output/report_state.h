#pragma once
// What a report runs on beside the league: the selection the steps before it made and
// their other answers, and the report's way out (the output gate's state, the report
// channel and the page). The record selection and the reports take this part of the
// program state; the shell's Program adds its own to it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/league_state.h"
#include "output/report_answers.h"
#include "output/report_channel.h"
#include "output/report_page.h"
#include "output/route_report.h"

namespace vevuz1 {

inline constexpr int kMaxSelected = 2500;

struct ReportState : LeagueState {
  using LeagueState::LeagueState;

  // The data file the report reads its records through
  int currentChannel = 0;
  // The selection: record numbers 1 to selectedCount
  std::vector<std::int16_t> selectedRecords = std::vector<std::int16_t>(kMaxSelected + 1);
  int selectedCount = 0;
  // The answers of the steps before the report
  std::string sortCaption;
  int blankLines = 0;
  int nameOrder = 0;  // 1: labels print names swapped; kept for the forms
  // A run from the command line: the answers every question takes instead of asking.
  std::optional<ReportAnswers> answers;

  ReportOutput output;
  ReportChannel reportChannel;  // where the report's bytes go while it is open
  ReportPage page;
};

}  // namespace vevuz1
