#include "shell/dispatch.h"

#include <span>

#include "reports/reports.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

enum Step : unsigned { kOrder = 1, kSelect = 2, kClear = 4, kBlank = 8, kNames = 16 };

struct Row {
  int subChoice;
  unsigned steps;
  void (*setup)(Program&);
  void (*report)(Program&);
};

void NoSetup(Program&) {}
void Variant0(Program& p) {
  p.phonebookVariant = 0;
}
void Variant1(Program& p) {
  p.phonebookVariant = 1;
}
void Variant2(Program& p) {
  p.phonebookVariant = 2;
}
void WithData(Program& p) {
  p.formsWithData = 1;
}
void BlankData(Program& p) {
  p.formsWithData = 0;
}

constexpr unsigned kListSteps = kOrder | kSelect | kClear | kBlank;

constexpr Row kPlayerRows[] = {
    {1, kListSteps, NoSetup, PlayerMasterReport},
    {2, kListSteps, NoSetup, PlayerMasterCompressed},
    {4, kListSteps, NoSetup, PlayerPhonebookBig},
    {5, kListSteps, Variant0, PlayerPhonebookCompressed},
    {6, kListSteps, Variant1, PlayerPhonebookCompressed},
    {7, kListSteps, Variant2, PlayerPhonebookCompressed},
    {9, kOrder | kSelect | kClear, NoSetup, VotingBallot},
    {10, kOrder | kSelect | kClear | kNames, NoSetup, MailingLabels},
    {11, 0, WithData, PrintForms},
    {12, 0, BlankData, PrintForms},
    {14, 0, NoSetup, TopPlayersStatistics},
};

constexpr Row kAdultRows[] = {
    {1, kListSteps, NoSetup, AdultMasterReport},
    {2, kListSteps, NoSetup, AdultMasterCompressed},
    {4, kListSteps, NoSetup, AdultPhonebookBig},
    {5, kListSteps, NoSetup, AdultPhonebookCompressed},
    {7, kOrder | kSelect | kClear | kNames, NoSetup, MailingLabels},
    {8, 0, WithData, PrintForms},
    {9, 0, BlankData, PrintForms},
};

constexpr Row kSponsorRows[] = {
    {1, kSelect | kClear | kBlank, NoSetup, SponsorMasterReport},
    {2, kSelect | kClear | kBlank, NoSetup, SponsorPhonebook},
    {3, kSelect | kClear, NoSetup, SponsorLabels},
    {4, 0, WithData, PrintForms},
    {5, 0, BlankData, PrintForms},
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
    row.setup(p);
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
