#pragma once
// The selection of a report run from the command line: the records of the index in memory
// that pass the command line's tests, in list order, as tagging them in the tagging list
// and F9 would give them.

#include <span>
#include <string_view>
#include <vector>

#include "output/report_answers.h"

namespace vevuz1 {

struct ReportState;

// A field a record may be selected by: one the file's tagging list shows.
struct SelectableField {
  std::string_view name;  // as the command line names it: "team"
  int field;
};

// The fields of `file` a record may be selected by; none for a file without such a list.
std::span<const SelectableField> SelectableFields(int file);

// Makes the records of the current file's index entries that pass every test the
// selection, p.selectedRecords(1..) in list order, and returns their count, which is also
// left in p.selectedCount. A field test reads each record on p.currentChannel. Throws
// AnswerError when no record passes, or more than a selection holds.
int SelectRecords(ReportState& p, const std::vector<RecordTest>& tests);

}  // namespace vevuz1
