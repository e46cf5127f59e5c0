#pragma once
// The field numbers of the files the program reports on, as the league dictionary numbers
// them; the reports, the forms and the league generator all name fields by these.

#include "data/dictionary.h"

namespace vevuz1 {

// PLAYER (file 4).
enum PlayerField : int {
  kPlayerName = 0,  // "LAST, FIRST"
  kPlayerStreet = 1,
  kPlayerCity = 2,  // city and state
  kPlayerZip = 3,
  kPlayerPhone = 4,
  kPlayerBirthDate = 5,
  kPlayerAge = 6,
  kPlayerShirtSize = 7,
  kPlayerPantSize = 8,
  kPlayerShirtNumber = 9,
  kPlayerParent = 10,
  kPlayerInsurance = 11,
  kPlayerBirthCert = 12,
  kPlayerDuesPaid = 13,
  kPlayerYears = 14,
  kPlayerAllStar = 15,
  kPlayerThrows = 16,
  kPlayerBats = 17,
  kPlayerStatus = 18,
  kPlayerNote = 19,
  kPlayerSchool = 20,
  kPlayerLeague = 21,
  kPlayerTeam = 22,
  kPlayerEmergencyContact = 23,
  kPlayerEmergencyPhone = 24,
  kPlayerRegisteredOn = 25,
  kPlayerSingles = 49,
  kPlayerDoubles = 50,
  kPlayerTriples = 51,
  kPlayerHomeRuns = 52,
  kPlayerRbi = 53,
  kPlayerStolenBases = 54,
  kPlayerErrors = 55,
  kPlayerAtBats = 56,
  kPlayerHits = 57,
  kPlayerBattingAverage = 58,  // as stored
  kPlayerInnings = 59,
  kPlayerWalks = 60,
  kPlayerStrikeOuts = 61,
  kPlayerEarnedRuns = 62,
  kPlayerEra = 63,  // as stored
  kPlayerWins = 64,
  kPlayerLosses = 65,
  kPlayerPaidBy = 66,
  kPlayerFundRaiser = 67,
  kPlayerDuesOwed = 69,
};

// ADULTS (file 3).
enum AdultField : int {
  kAdultName = 0,  // "LAST, FIRST"
  kAdultStreet = 1,
  kAdultCity = 2,  // city and state
  kAdultZip = 3,
  kAdultStatus = 4,
  kAdultPhone = 5,
  kAdultPhone2 = 6,
  kAdultJob = 7,
  kAdultLeague = 8,
  kAdultTeam = 9,
  kAdultPosition = 10,
  kAdultCertify = 11,
  kAdultYears = 12,
  kAdultNote1 = 13,
  kAdultNote2 = 14,
  kAdultNote3 = 15,
  kAdultClearance = 16,
  kAdultBadgeNo = 17,
};

// SPONSORS (file 5).
namespace sponsor {
enum Field : int {
  kName = 0,
  kAddress1 = 1,
  kAddress2 = 2,
  kCity = 3,
  kZip = 4,
  kAttention = 5,
  kPhone = 6,
  kContact = 7,
  kContactPhone = 8,
  kRefNote = 9,
  kLeagueName = 10,
  kTeam = 11,
  kSign = 12,
  kInvoicedOn = 13,
  kInvoiced = 14,
  kCheckNo = 15,
  kPaidOn = 16,
  kSignAmount = 17,
  kTotalPaid = 18,
  kNote1 = 19,
  kNote2 = 20,
  kNote3 = 21,
  kNote4 = 22,
  kCategory = 23,
};
}  // namespace sponsor

// Text fields that hold a number right-aligned in the field's width (" 8"), so that an
// index in that field's order sorts 8 before 10: the league generator stores them so, and
// an import aligns what it is given the same way.
struct FileField {
  int file = 0;
  int field = 0;
};
inline constexpr FileField kRightAlignedTexts[] = {
    {kPlayer, kPlayerAge},
};

constexpr bool IsRightAligned(int file, int field) {
  for (const FileField& f : kRightAlignedTexts) {
    if (f.file == file && f.field == field) return true;
  }
  return false;
}

}  // namespace vevuz1
