#pragma once
// The reports the main menu dispatches to. Each reads the program-wide state the
// preparatory steps set, and ends by returning or by abandoning to the main loop.

namespace vevuz1 {

struct ReportState;

void PlayerMasterReport(ReportState& p);
void PlayerMasterCompressed(ReportState& p);
void PlayerPhonebookBig(ReportState& p);
// The columns after the team name: dues paid and owed and fund raiser, the note, or birth
// certificate, sizes, school and years.
enum class PhonebookColumns : int { kMoney = 0, kNote = 1, kSizes = 2 };
void PlayerPhonebookCompressed(ReportState& p, PhonebookColumns columns);
void VotingBallot(ReportState& p);
void MailingLabels(ReportState& p);
// Over the players the order and selection steps chose.
void TopPlayersStatistics(ReportState& p);
void AdultMasterReport(ReportState& p);
void AdultMasterCompressed(ReportState& p);
void AdultPhonebookBig(ReportState& p);
void AdultPhonebookCompressed(ReportState& p);
void SponsorMasterReport(ReportState& p);
void SponsorPhonebook(ReportState& p);
void SponsorLabels(ReportState& p);
// The forms run: one form a selected record, or blank forms as many as the operator asks.
enum class FormData { kWith, kBlank };
void PrintForms(ReportState& p, FormData data);

}  // namespace vevuz1
