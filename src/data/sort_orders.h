#pragma once
// The record orders of the PLAYER and ADULTS indexes: the tables of their key fields,
// the operator's choice of one, and the in-memory entries re-keyed and sorted to it.
// The index file itself always keeps the order it was stored in.

namespace vevuz1 {

struct Program;

// Fills orderCount, keyCount, orderNames(1..), orderHeadings(1..) and keyFields for
// `file`: 4 orders of 6 key fields for ADULTS, 6 orders of 5 for PLAYER, entry keyCount
// of each keyFields row being the column where the name starts in the key text. Any
// other file gets orderCount 0 and keyCount 0.
void SetupSortOrders(Program& p, int file);

// Lets the operator choose an order when chosenOrder is 0 or less, then re-keys the
// in-memory entries to chosenOrder (as RekeyIndex) and sorts them, unless they are in
// it already.
// aborted is 0 on success; 1 when the file has no orders or the operator left the menu.
// Throws RunTimeError 9 before any entry changes when the order the entries are in is
// not one of the file's orders, or a key field is not in the dictionary.
void ChooseSortOrder(Program& p, int file, int& aborted);

// Sorts entries 1 to count of the in-memory index into ascending byte order of whole
// entries, record number included. Never walks past the entries the image holds, and
// does nothing when no index is loaded.
void SortIndex(Program& p, int file, long count);

// Rewrites entries 1 to count of the in-memory index from the key order indexOrder to
// `order`, each field keeping its width and each entry its record number; indexOrder
// becomes `order` and nameColumn its name column. The entries are not sorted. Throws as
// ChooseSortOrder does.
void RekeyIndex(Program& p, int file, long count, int order);

// The column where the name starts in an entry's key text in `order` of the tables set
// up last; 0, no letter search, for an order the tables do not have.
int OrderNameColumn(const Program& p, int order);

}  // namespace vevuz1
