#pragma once
// The reports the main menu dispatches to. Each reads the program-wide state the
// preparatory steps set, and ends by returning or by abandoning to the main loop.

namespace vevuz1 {

struct Program;

void PlayerMasterReport(Program& p);
void PlayerMasterCompressed(Program& p);
void PlayerPhonebookBig(Program& p);
void PlayerPhonebookCompressed(Program& p);
void VotingBallot(Program& p);
void MailingLabels(Program& p);
void TopPlayersStatistics(Program& p);
void AdultMasterReport(Program& p);
void AdultMasterCompressed(Program& p);
void AdultPhonebookBig(Program& p);
void AdultPhonebookCompressed(Program& p);
void SponsorMasterReport(Program& p);
void SponsorPhonebook(Program& p);
void SponsorLabels(Program& p);
void PrintForms(Program& p);

}  // namespace vevuz1
