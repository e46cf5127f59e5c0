#pragma once
// The record orders of the PLAYER and ADULTS indexes: the tables of their key fields,
// the operator's choice of one, and the in-memory entries re-keyed and sorted to it.
// The index file itself always keeps the order it was stored in.

#include <string>
#include <vector>

namespace vevuz1 {

struct LeagueState;

// One record order of a file: its text in the sort-order menu, the tagging window's
// heading for entries in it, the fields its key texts are made of, and the column of the
// key text where the name starts.
struct SortOrder {
  std::string menuText;  // "3. TEAM - NAME - AGE "
  std::string heading;
  std::vector<int> keyFields;
  int nameColumn = 0;
};

// The orders of `file`, order n at n - 1: 4 orders of 6 key fields for ADULTS, 6 orders of
// 5 for PLAYER, none for any other file.
std::vector<SortOrder> SortOrdersOf(int file);

// Makes SortOrdersOf(file) the orders of the index in memory.
void SetupSortOrders(LeagueState& p, int file);

// Lets the operator choose an order when chosenOrder is 0 or less, then re-keys the
// in-memory entries to chosenOrder (as RekeyIndex) and sorts them, unless they are in
// it already.
// aborted is 0 on success; 1 when the file has no orders or the operator left the menu.
// Throws RunTimeError 9 before any entry changes when the order the entries are in is
// not one of the file's orders, or a key field is not in the dictionary.
void ChooseSortOrder(LeagueState& p, int file, int& aborted);

// Sorts entries 1 to count of the in-memory index into ascending byte order of whole
// entries, record number included. Never walks past the entries the image holds, and
// does nothing when no index is loaded.
void SortIndex(LeagueState& p, int file, long count);

// Rewrites entries 1 to count of the in-memory index from the key order indexOrder to
// `order`, each field keeping its width and each entry its record number; indexOrder
// becomes `order` and nameColumn its name column. The entries are not sorted. Throws as
// ChooseSortOrder does.
void RekeyIndex(LeagueState& p, int file, long count, int order);

// The column where the name starts in an entry's key text in `order` of the tables set
// up last; 0, no letter search, for an order the tables do not have.
int OrderNameColumn(const LeagueState& p, int order);

}  // namespace vevuz1
