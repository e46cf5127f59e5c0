#pragma once
// The thirteen statistics the top players report ranks by: what the menu offers, which
// stored figure is the sort key, when a player counts as having data, and which way the
// ranking finally runs.

#include <array>
#include <string_view>

namespace vevuz1 {

struct FileValues;
struct FileDictionary;

struct StatCategory {
  std::string_view menuText;  // letter included: the menu's first-letter rule picks by it
  int keyField;
  bool ascending;  // ERA and walks: the smaller the better
};

inline constexpr int kStatCategoryCount = 13;

// In menu order; category c (1 to 13) is element c - 1.
const std::array<StatCategory, kStatCategoryCount>& StatCategories();

struct StatKey {
  double key = 0;
  bool hasData = false;
};

// The sort key of the player record last read into `player`, at `position` (from 1) of
// the selection, for category 1 to 13. ERA gives a player without innings 99999 + the
// position, so that such players follow every real average in their selection order.
StatKey StatKeyOf(const FileValues& player, const FileDictionary& dictionary, int category,
                  int position);

// A stored figure as a number, whichever numeric type the dictionary keeps it in; 0 for
// a field the record does not have.
double StoredNumber(const FileValues& values, const FileDictionary& dictionary, int field);

}  // namespace vevuz1
