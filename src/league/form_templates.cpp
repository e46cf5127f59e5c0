#include <string>

#include "league/league_plan.h"

namespace vevuz1 {

namespace {

// Templates are DOS text files: every line ends in CR LF.
std::string DosLines(const char* text) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\n') out += '\r';
    out += *c;
  }
  return out;
}

// A reference writes its field over as many columns as the field's form width (three at
// least), so each one is followed by that many blanks less three before any other text.
// A code takes its three columns in the template and none on paper; a code alone on an
// empty line changes the print without moving anything. Nothing but blanks follows a
// reference at the end of a line, where the form's trailing blanks are cut anyway.

// The confirmation a family gets after sign-up, with what the dues still come to.
const char kPlayerConfirmation[] =
    R"(' PL1.FRM  Registration confirmation, with the dues the family still owes.
' \NN is a field of the player, ~NN one of the league charter.
~00                                               ^DA
~01
~02                  ~03
Phone ~04       Fax ~06

^BN                       REGISTRATION CONFIRMATION^BF

  \10
  \01
  \02                  \03


  Dear Parent or Guardian,

  This confirms that your child is registered with the league for the season.
  Please check what we have on file and call us with any change.

    Player:       \00                         Registered: \25
    Birth date:   \05                         Age:        \06
    Division:     \21                         Team:       \22
    Shirt size:   \07                         Pants:      \08
    Home phone:   \04                         School:     \20
    Emergency:    \23                         Phone:      \24
^BN
    Dues paid:    \13     \66
    DUES OWED:    \69
^BF
  A player whose dues are not paid by opening day cannot take the field.  Please
  send the amount owed to the league at the address above, or call us at ~04

  Thank you,


  ~05
  President, ~00
^FF
)";

// The letter to a volunteer, with the league's record of the adult to check.
const char kVolunteerLetter[] =
    R"(' AD1.FRM  Letter to a volunteer manager, coach or helper.
' >NN is a field of the adult, ~NN one of the league charter.
~00                                               ^DA
~01
~02                  ~03
Phone ~04       Fax ~06


  >00
  >01
  >02                  >03


  Dear Volunteer,

  Thank you for giving your time to the children of the league this season.
  Please check what we have on file for you and tell us of any change:
^BN
    Position:     >10                   Division:   >08
    Team:         >09                   Seasons:    >12
^BF
    Home phone:   >05                   Work phone: >06
    Certificate:  >11                   Clearance:  >16
    Badge number: >17

  Every manager and coach needs a clearance and a first aid or CPR certificate
  before the first practice.  Please wear your badge at every game and practice.

  Sincerely,


  ~05
  President, ~00
^FF
)";

// The bill for a team sponsorship, an outfield sign or a donation.
const char kSponsorInvoice[] =
    R"(' SP1.FRM  Sponsor invoice: what the sponsorship comes to and what is paid.
' <NN is a field of the sponsor, ~NN one of the league charter.
^BN~00                                                I N V O I C E^BF
~01                                                Date:         ^DA
~02                  ~03                           Tax ID:       ~07
Phone ~04       Fax ~06

  Bill to:
  <00                                  Invoice date: <13
  Attn: <05                            Category:     <23
  <01
  <02
  <03                  <04

  Team sponsored:   <10      <11
  Outfield sign:    <12

  Amount invoiced:                    <14
    of which for the sign:            <17
  Paid to date:                      <18
  Last check:       <15
  <19
^BN
  Please make your check payable to ~00
  and mail it to the address above.  Thank you for supporting our players!
^BF^FF
)";

}  // namespace

std::vector<NamedFile> FormTemplates() {
  return {
      {"PL1.FRM", DosLines(kPlayerConfirmation)},
      {"AD1.FRM", DosLines(kVolunteerLetter)},
      {"SP1.FRM", DosLines(kSponsorInvoice)},
  };
}

}  // namespace vevuz1
