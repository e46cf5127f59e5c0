#pragma once
// Record selection by tagging: the entries of the index in memory listed one per line in
// a framed window, tagged by the operator one by one, in runs or all at once; F9 makes
// the record numbers of the tagged entries, in list order, the selection a report walks.

#include <string>

namespace vevuz1 {

struct ReportState;

// The tagging browser's last letter search, kept from one selection to the next so that
// the same letter pressed again goes on to the next group of entries.
struct LetterSearchMemory {
  int letter = 0;
  long entry = 0;      // the entry it found
  std::string prefix;  // that entry's key text before the name column
};

// Where the list goes and what it shows. Rows and columns are those of the window's
// inside; the frame lies one cell around it.
struct TagWindow {
  int top = 5;
  int left = 1;
  int bottom = 20;
  int right = 1;
  std::string heading;  // the window's title
  int nameColumn = 0;   // column of the key text where the name starts; 0: no letter search
  int entryLength = 0;  // bytes of an index entry, the record number's two included
  long entries = 0;     // entries 1 to this of the index image are listed
};

// The window for the current file's index: its entries (never more than the image holds),
// heading and name column, and the geometry that fits them, as SelectByTagging uses it.
TagWindow TagWindowFor(const ReportState& p);

// Clears rows 4 to 25 and lets the operator tag the current file's entries from the first
// one. Returns the number of records selected, also left in p.selectedCount.
int SelectByTagging(ReportState& p, LetterSearchMemory& letters);

// Runs the browser over the window's entries with the bar on startEntry. F9 fills
// p.selectedRecords(1..) with the tagged entries' record numbers in list order and returns
// their count; Esc or the right button returns 0 and leaves p.selectedRecords alone. The
// screen, blinking included, is as it was before when it returns. Throws RunTimeError 9
// at F9 with more entries tagged than a selection holds.
int TagBrowser(ReportState& p, LetterSearchMemory& letters, const TagWindow& window,
               long startEntry);

}  // namespace vevuz1
