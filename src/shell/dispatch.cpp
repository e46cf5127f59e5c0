#include "shell/dispatch.h"

#include <span>

#include "output/report_page.h"
#include "reports/reports.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

enum Step : unsigned { kOrder = 1, kSelect = 2, kClear = 4, kBlank = 8, kNames = 16 };

// One report of a menu list: the steps that come before it, the report with the variant
// the entry stands for, and what the report is called in the name of a file made of it.
struct Row {
  int subChoice;
  unsigned steps;
  void (*report)(ReportState&);
  const char* name;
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

constexpr Row kPlayerRows[] = {
    {1, kListSteps, PlayerMasterReport, "player-master"},
    {2, kListSteps, PlayerMasterCompressed, "player-master-compressed"},
    {4, kListSteps, PlayerPhonebookBig, "player-phonebook"},
    {5, kListSteps, PhonebookMoney, "player-phonebook-money"},
    {6, kListSteps, PhonebookNote, "player-phonebook-note"},
    {7, kListSteps, PhonebookSizes, "player-phonebook-sizes"},
    {9, kOrder | kSelect | kClear, VotingBallot, "player-ballot"},
    {10, kOrder | kSelect | kClear | kNames, MailingLabels, "player-labels"},
    {11, kFormSteps, FormsWithData, "player-forms"},
    {12, 0, BlankForms, "player-blank-forms"},
    {14, kOrder | kSelect, TopPlayersStatistics, "player-top-players"},
};

constexpr Row kAdultRows[] = {
    {1, kListSteps, AdultMasterReport, "adult-master"},
    {2, kListSteps, AdultMasterCompressed, "adult-master-compressed"},
    {4, kListSteps, AdultPhonebookBig, "adult-phonebook"},
    {5, kListSteps, AdultPhonebookCompressed, "adult-phonebook-compressed"},
    {7, kOrder | kSelect | kClear | kNames, MailingLabels, "adult-labels"},
    {8, kFormSteps, FormsWithData, "adult-forms"},
    {9, 0, BlankForms, "adult-blank-forms"},
};

constexpr Row kSponsorRows[] = {
    {1, kSelect | kClear | kBlank, SponsorMasterReport, "sponsor-master"},
    {2, kSelect | kClear | kBlank, SponsorPhonebook, "sponsor-phonebook"},
    {3, kSelect | kClear, SponsorLabels, "sponsor-labels"},
    {4, kSelect, FormsWithData, "sponsor-forms"},
    {5, 0, BlankForms, "sponsor-blank-forms"},
};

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

void Dispatch(Program& p) {
  switch (p.mainChoice) {
    case 1:
      SetCurrentFile(p, kPlayer);
      PrepareFile(p);
      RunRow(p, kPlayerRows);
      break;
    case 2:
      SetCurrentFile(p, kAdults);
      PrepareFile(p);
      RunRow(p, kAdultRows);
      break;
    case 3:
      SetCurrentFile(p, kSponsors);
      PrepareFile(p);
      RunRow(p, kSponsorRows);
      break;
    case 4:
      Quit(p);
      break;
    default:
      ErrorBeep(p.io);
      break;
  }
}

}  // namespace vevuz1
