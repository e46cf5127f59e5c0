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

// A reference writes its field over as many columns as the field's form width, so each one
// is followed by at least that many blanks.
const char kPlayerCard[] =
    R"(' PL1.FRM  Player registration card.  \NN: a player field, ~NN: a charter field.
          ~00
          ~01
          ~02                  ~03
^BN                      PLAYER REGISTRATION^BF                 ^DA

  Player:    \00                          Age: \06
  Address:   \01
             \02                  \03
  Phone:     \04       Birth date: \05
  Parent:    \10
  School:    \20       Shirt: \07   Pants: \08
  League:    \21       Team: \22

  Dues paid: \13     Still owed: \69

  Parent's signature: ______________________________
^FF
)";

const char kAdultSheet[] =
    R"(' AD1.FRM  Volunteer information sheet.  >NN: an adult field, ~NN: a charter field.
          ~00
          ~01
          ~02                  ~03
^BN                      VOLUNTEER INFORMATION^BF               ^DA

  Name:      >00                          Position: >10
  Address:   >01
             >02                  >03
  Home:      >05       Work: >06
  League:    >08       Team: >09
  Clearance: >16       Badge: >17

  Please check the above and return this sheet to the president:
  ~05
^FF
)";

const char kSponsorInvoice[] =
    R"(' SP1.FRM  Sponsor invoice.  <NN: a sponsor field, ~NN: a charter field.
          ~00
          ~01
          ~02                  ~03
          Phone ~04
^BN                         SPONSOR INVOICE^BF                  ^DA

  <00
  <01
  <02
  <03                  <04
  Attn: <05

  Team sponsored:  <10      <11
  Outfield sign:   <12
  Sign amount:     <17
  Amount invoiced: <14
  Paid to date:    <18

  Please make your check payable to:
  ~00
^FF
)";

}  // namespace

std::vector<NamedFile> FormTemplates() {
  return {
      {"PL1.FRM", DosLines(kPlayerCard)},
      {"AD1.FRM", DosLines(kAdultSheet)},
      {"SP1.FRM", DosLines(kSponsorInvoice)},
  };
}

}  // namespace vevuz1
