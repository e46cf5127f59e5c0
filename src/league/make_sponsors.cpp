/*
 * Makes the sponsor records of a made-up season and ties the first ones to the teams of the plan.
 * Each pass of the loop draws who the sponsor is, then what it buys, then how it was billed and
 * what it paid, each step building on the one before. Amounts stay in whole cents and are divided
 * by 100 only when written. The passes share the random source, the plan and the next sign number,
 * so moving a draw can change later values.
 */
#include <cstdio>
#include <string>

#include "data/field_numbers.h"
#include "league/league_plan.h"
#include "league/names.h"
#include "league/record_builder.h"

namespace vevuz1 {

namespace {

using namespace sponsor;

// What a team sponsorship and an outfield sign cost this season, in cents.
constexpr int kTeamFee = 30000;
// Both draws below index this with Between(0, 1), so a further price needs those ranges widened
// too.
constexpr int kSignFees[] = {15000, 25000};

std::string BusinessPhone(LeagueRandom& random) {
  return "217-" + LocalPhone(random);
}

}  // namespace

// Categories: TM sponsors a team (and may buy a sign), SGN buys an outfield sign only, DON
// gives a donation.
Records MakeSponsors(const FileDictionary& dictionary, int count, LeaguePlan& plan,
                     LeagueRandom& random) {
  Records records;
  records.reserve(static_cast<std::size_t>(count));
  int nextSign = 1;
  for (int n = 0; n < count; ++n) {
    RecordBuilder record(dictionary, kSponsors);
    const std::string name = BusinessName(n, random);
    record.Text(kName, name);
    record.Text(kAddress1, StreetAddress(random));
    if (random.Percent(15)) {
      record.Text(kAddress2, random.Percent(50)
                                 ? "SUITE " + std::to_string(random.Between(100, 400))
                                 : "P.O. BOX " + std::to_string(random.Between(10, 999)));
    }
    const CityZip city = HomeCity(random);
    record.Text(kCity, city.city);
    record.Text(kZip, city.zip);
    const PersonName owner = AdultName(random);
    if (random.Percent(80)) record.Text(kAttention, PlainName(owner));
    record.Text(kPhone, BusinessPhone(random));
    const PersonName contact = AdultName(random);
    record.Text(kContact, StoredName(contact, random));
    record.Text(kContactPhone, random.Percent(50) ? BusinessPhone(random) : LocalPhone(random));
    static const std::vector<std::string> refNotes = {"RETURNING SPONSOR",
                                                      "NEW THIS SEASON",
                                                      "WANTS TEAM PHOTO PLAQUE",
                                                      "ASKED BY MANAGER",
                                                      "SPONSOR SINCE 1988",
                                                      "",
                                                      "",
                                                      ""};
    record.Text(kRefNote, random.Pick(refNotes));

    int invoiced = 0;
    int signFee = 0;
    std::string category;
    // Sponsor n goes to team n, one each. With 12 teams and 30 sponsors, 0 to 11 are team
    // sponsors; with fewer sponsors than teams, the last teams are not touched here.
    const bool teamSponsor = n < static_cast<int>(plan.teams.size());
    if (teamSponsor) {
      TeamPlan& team = plan.teams[static_cast<std::size_t>(n)];
      team.sponsor = name;
      record.Text(kLeagueName, team.league);
      record.Text(kTeam, team.name);
      category = "TM";
      invoiced = kTeamFee;
      if (random.Percent(40)) signFee = kSignFees[random.Between(0, 1)];
    } else if (random.Percent(55)) {
      category = "SGN";
      signFee = kSignFees[random.Between(0, 1)];
    } else {
      category = "DON";
      // $50 to $500 in steps of $25: a draw of 3 gives 7500 cents.
      invoiced = random.Between(2, 20) * 2500;
    }
    record.Text(kCategory, category);
    if (signFee > 0) {
      // Counts signs and not sponsors, so the numbers run on without gaps.
      record.Text(kSign, std::to_string(nextSign++));
      record.Double(kSignAmount, signFee / 100.0);
      invoiced += signFee;
    }

    // Donors who just hand over a check get no invoice.
    const bool invoicedByMail = category != "DON" || random.Percent(50);
    // Drawn even when no invoice is written, because the payment date below counts from it.
    const CalendarDate invoicedOn = AddDays({kSeason, 1, 2}, random.Between(0, 85));
    if (invoicedByMail) {
      record.Date(kInvoicedOn, invoicedOn.year, invoicedOn.month, invoicedOn.day);
      record.Double(kInvoiced, invoiced / 100.0);
    }
    const int roll = random.Between(0, 99);
    int paid = 0;
    // A donor without an invoice has paid in full. The others pay in full on a roll below 65, half
    // from 65 to 77 and nothing from 78 up.
    if (!invoicedByMail || roll < 65) {
      paid = invoiced;
    } else if (roll < 78) {
      // The halves are exact, as the amounts are multiples of 2500 cents: 45000 gives 22500.
      paid = invoiced / 2;
    }
    if (paid > 0) {
      record.Text(kCheckNo, std::to_string(random.Between(1001, 29999)));
      const CalendarDate paidOn = AddDays(invoicedOn, random.Between(2, 60));
      record.Date(kPaidOn, paidOn.year, paidOn.month, paidOn.day);
      record.Double(kTotalPaid, paid / 100.0);
    }
    // This test and the next exclude each other, so kNote1 is written at most once.
    if (paid > 0 && paid < invoiced) record.Text(kNote1, "BALANCE DUE BY JUNE 1");
    if (paid == 0 && invoicedByMail) record.Text(kNote1, "SECOND NOTICE SENT");
    if (random.Percent(20)) record.Text(kNote2, "SIGN ARTWORK FROM 1995 ON FILE");
    if (random.Percent(10)) record.Text(kNote3, "THANK-YOU LETTER SENT");
    if (random.Percent(5)) record.Text(kNote4, "PRESIDENT TO CALL IN AUGUST");
    records.push_back(record.bytes());
  }
  return records;
}

}  // namespace vevuz1
