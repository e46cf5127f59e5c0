#include "shell/dispatch.h"

#include <span>
#include <string_view>
#include <vector>

#include "data/dictionary.h"
#include "output/report_page.h"
#include "reports/reports.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

enum Step : unsigned { kOrder = 1, kSelect = 2, kClear = 4, kBlank = 8, kNames = 16 };

// One report of a menu list: the steps that come before it, the report with the variant
// the entry stands for, its name on the command line (and in the name of a file made of it)
// and the questions of its own.
struct Row {
  int subChoice;
  unsigned steps;
  void (*report)(ReportState&);
  std::string_view name;
  unsigned asks = 0;
};

void PhonebookMoney(ReportState& p) {
  PlayerPhonebookCompressed(p, PhonebookColumns::kMoney);
}
void PhonebookNote(ReportState& p) {
  PlayerPhonebookCompressed(p, PhonebookColumns::kNote);
}
void PhonebookSizes(ReportState& p) {
  PlayerPhonebookCompressed(p, PhonebookColumns::kSizes);
}
void FormsWithData(ReportState& p) {
  PrintForms(p, FormData::kWith);
}
void BlankForms(ReportState& p) {
  PrintForms(p, FormData::kBlank);
}

constexpr unsigned kListSteps = kOrder | kSelect | kClear | kBlank;
// The forms run with data gets the records as a list report does, and the name option.
constexpr unsigned kFormSteps = kOrder | kSelect | kNames;
// The top players report asks for the blank lines itself, after the selection.
constexpr unsigned kTopPlayersAsks = kAsksBlankLines | kAsksTopPlayers;

constexpr Row kPlayerRows[] = {
    {1, kListSteps, PlayerMasterReport, "player-master"},
    {2, kListSteps, PlayerMasterCompressed, "player-master-compressed"},
    {4, kListSteps, PlayerPhonebookBig, "player-phonebook"},
    {5, kListSteps, PhonebookMoney, "player-phonebook-money"},
    {6, kListSteps, PhonebookNote, "player-phonebook-note"},
    {7, kListSteps, PhonebookSizes, "player-phonebook-uniforms"},
    {9, kOrder | kSelect | kClear, VotingBallot, "ballot", kAsksBallot},
    {10, kOrder | kSelect | kClear | kNames, MailingLabels, "player-labels", kAsksTopLine},
    {11, kFormSteps, FormsWithData, "player-forms", kAsksTemplate},
    {12, 0, BlankForms, "player-blank-forms", kAsksTemplate | kAsksCopies},
    {14, kOrder | kSelect, TopPlayersStatistics, "top-players", kTopPlayersAsks},
};

constexpr Row kAdultRows[] = {
    {1, kListSteps, AdultMasterReport, "adult-master"},
    {2, kListSteps, AdultMasterCompressed, "adult-master-compressed"},
    {4, kListSteps, AdultPhonebookBig, "adult-phonebook"},
    {5, kListSteps, AdultPhonebookCompressed, "adult-phonebook-compressed"},
    {7, kOrder | kSelect | kClear | kNames, MailingLabels, "adult-labels", kAsksTopLine},
    {8, kFormSteps, FormsWithData, "adult-forms", kAsksTemplate},
    {9, 0, BlankForms, "adult-blank-forms", kAsksTemplate | kAsksCopies},
};

constexpr Row kSponsorRows[] = {
    {1, kSelect | kClear | kBlank, SponsorMasterReport, "sponsor-master"},
    {2, kSelect | kClear | kBlank, SponsorPhonebook, "sponsor-phonebook"},
    {3, kSelect | kClear, SponsorLabels, "sponsor-labels"},
    {4, kSelect, FormsWithData, "sponsor-forms", kAsksTemplate},
    {5, 0, BlankForms, "sponsor-blank-forms", kAsksTemplate | kAsksCopies},
};

// The menus that hold reports: the bar item, the file its reports read, its rows.
struct ReportMenu {
  int mainChoice;
  int file;
  std::span<const Row> rows;
};
constexpr ReportMenu kReportMenus[] = {
    {1, kPlayer, kPlayerRows}, {2, kAdults, kAdultRows}, {3, kSponsors, kSponsorRows}};

// What the steps of a row ask, as the command line answers it. The selection of players
// and adults asks for the zip-code order too.
unsigned StepQuestions(unsigned steps, int file) {
  unsigned asks = 0;
  if (steps & kOrder) asks |= kAsksOrder;
  if (steps & kSelect) asks |= kAsksSelect;
  if ((steps & kSelect) && (file == kPlayer || file == kAdults)) asks |= kAsksZip;
  if (steps & kBlank) asks |= kAsksBlankLines;
  if (steps & kNames) asks |= kAsksNames;
  return asks;
}

void RunRow(Program& p, std::span<const Row> rows) {
  for (const Row& row : rows) {
    if (row.subChoice != p.subChoice) continue;
    // Each step abandons to the main loop itself, so the rest of the row only runs when
    // every step before it went through.
    if (row.steps & kOrder) RecordSortStep(p);
    if (row.steps & kSelect) RecordSelectStep(p);
    if (row.steps & kClear) ClearWorkArea(p.screen(), p.colours());
    if (row.steps & kBlank) BlankLinesQuestion(p);
    if (row.steps & kNames) NameOrderStep(p);
    p.output.reportName = row.name;
    row.report(p);
    return;
  }
}

void SetCurrentFile(Program& p, int file) {
  p.ctx.currentFile = file;
  p.currentChannel = file + 1;
}

void Quit(Program& p) {
  switch (p.subChoice) {
    case 1:
      StartSibling(p, "DIRORI");
      break;
    case 2:
      StartSibling(p, "ZORUD");
      break;
    case 3:
      StartSibling(p, "DIZAV2");
      break;
    case 5:
      QuitToDos(p);
    case 6:
      ShellToDos(p);
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<NamedReport> NamedReports() {
  std::vector<NamedReport> reports;
  for (const ReportMenu& menu : kReportMenus) {
    for (const Row& row : menu.rows) {
      reports.push_back({row.name, menu.mainChoice, row.subChoice, menu.file,
                         StepQuestions(row.steps, menu.file) | row.asks});
    }
  }
  return reports;
}

void Dispatch(Program& p) {
  for (const ReportMenu& menu : kReportMenus) {
    if (menu.mainChoice != p.mainChoice) continue;
    SetCurrentFile(p, menu.file);
    PrepareFile(p);
    RunRow(p, menu.rows);
    return;
  }
  switch (p.mainChoice) {
    case 4:
      Quit(p);
      break;
    default:
      ErrorBeep(p.io);
      break;
  }
}

}  // namespace vevuz1
