#pragma once
// The program-wide state: one object that owns what the program's operations share,
// passed by reference instead of living in globals. The layers below the shell see the
// part of it they may use (data/league_state.h, output/report_state.h); what is here
// belongs to the main loop and its steps.

#include <cstdint>
#include <string>
#include <vector>

#include "output/report_state.h"
#include "select/select_by_tagging.h"
#include "shell/menu_text.h"

namespace vevuz1 {

struct Program : ReportState {
  using ReportState::ReportState;

  // Main loop and dispatch
  MenuText menuText{};
  int mainChoice = 0;
  int subChoice = 0;
  std::string versionText = " VEVUZ1 V1.90";
  std::uint8_t barSelectAttr = 0x60;

  // The tagging browser's letter search, from one selection to the next
  LetterSearchMemory letterSearch;

  int diskPrompts = 0;
};

}  // namespace vevuz1
