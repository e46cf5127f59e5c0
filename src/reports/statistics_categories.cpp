/*
 * Turns a player record already in memory into the number the ranking sorts on. StatKeyOf takes
 * the category's row from the table, reads that row's field through StoredNumber, and decides
 * separately whether the player counts as having data. The category constants are positions in the
 * table, counted from 1, so moving a row means changing them too.
 */
#include "reports/statistics_categories.h"

#include <cstddef>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/field_numbers.h"

namespace vevuz1 {
namespace {

constexpr int kBattingAverage = 1;
constexpr int kEarnedRunAverage = 9;
constexpr int kFirstPitchingCount = 10;  // strikeouts, walks and wins need innings too
constexpr int kLastPitchingCount = 12;
constexpr double kNoInningsKey = 99999;

constexpr std::array<StatCategory, kStatCategoryCount> kCategories = {{
    {"A. BAVG - Batting Average", 58, false},
    {"B.   HR - Home Runs", 52, false},
    {"C.   1B - Single hits", 49, false},
    {"D.   2B - Double hits", 50, false},
    {"E.   3B - Triple hits", 51, false},
    {"F.  RBI - Runs Batted In", 53, false},
    {"G.   SB - Stolen Bases", 54, false},
    {"H.  ERR - Errors in Fielding", 55, false},
    {"I.  ERA - Earned Run Avg Pitching", 63, true},
    {"J.   SO - Strikeouts Pitching", 61, false},
    {"K.   BB - Base on Balls Pitching", 60, true},
    {"L. WINS - Pitching", 64, false},
    {"M.  INN - Innings Pitched", 59, false},
}};

}  // namespace

const std::array<StatCategory, kStatCategoryCount>& StatCategories() {
  return kCategories;
}

double StoredNumber(const FileValues& values, const FileDictionary& dictionary, int field) {
  const auto f = static_cast<std::size_t>(field);
  // A negative field wraps to a huge f, but it is turned away here before f indexes anything.
  if (field < 0 || f >= dictionary.fields.size()) return 0;
  switch (StorageOf(dictionary.fields[f].type)) {
    case Storage::kInteger:
      return FieldInt(values, field);
    case Storage::kDouble:
      return FieldDouble(values, field);
    default:
      return 0;
  }
}

StatKey StatKeyOf(const FileValues& player, const FileDictionary& dictionary, int category,
                  int position) {
  StatKey out;
  // An unknown category leaves with key 0 and no data, before category - 1 can index outside the
  // table.
  if (category < 1 || category > kStatCategoryCount) return out;
  const StatCategory& c = kCategories[static_cast<std::size_t>(category - 1)];
  const bool pitched = StoredNumber(player, dictionary, kPlayerInnings) > 0;
  if (category == kEarnedRunAverage) {
    // Without innings, the third player selected gets 99999 + 3 = 100002 and the fourth 100003, so
    // no two such keys are equal.
    out.key = pitched ? StoredNumber(player, dictionary, c.keyField) : kNoInningsKey + position;
    out.hasData = pitched;
    return out;
  }
  out.key = StoredNumber(player, dictionary, c.keyField);
  if (category == kBattingAverage) {
    // An average kept without at-bats still ranks, but is not counted as data.
    out.hasData = StoredNumber(player, dictionary, kPlayerAtBats) > 0;
  } else if (category >= kFirstPitchingCount && category <= kLastPitchingCount) {
    // Five strikeouts stored without innings still rank with key 5, but the player is not counted.
    out.hasData = pitched && out.key > 0;
  } else {
    out.hasData = out.key > 0;
  }
  return out;
}

}  // namespace vevuz1
