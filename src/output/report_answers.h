#pragma once
// The answers a report run from the command line gives in place of the operator. With them
// in the report state, every question before and inside a report takes its answer from
// here and nothing is asked; without them the operator is asked, as always.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vevuz1 {

struct ReportState;

// One test a record passes to be selected: its record number in one of the ranges, or the
// text of one of its fields, without the blanks around it and whatever the case.
struct RecordTest {
  std::string option;                          // as given, for the messages
  std::vector<std::pair<long, long>> numbers;  // both ends included
  int field = -1;                              // -1: the test is the numbers
  std::string value;                           // code page 437, upper case
};

// How far a report run without a screen has got, for whoever watches it.
class ReportProgress {
 public:
  virtual ~ReportProgress() = default;
  // The report is about to go through `total` records, forms or entries.
  virtual void Start(long total) = 0;
  // It is at number `done` of them.
  virtual void At(long done) = 0;
};

struct ReportAnswers {
  int order = 1;                   // the sort order, 1 to the file's orders
  std::vector<RecordTest> select;  // a record must pass every one; none: every record
  bool zip = false;
  int blankLines = 0;
  bool namesSwapped = false;  // labels and forms print "First Last"
  std::string topLine;        // the labels' top line; empty: the one offered
  std::string subtitle;       // the ballot's subtitle and instructions line
  std::string instructions;
  int category = 1;                          // the top players' statistic, 1 to 13
  int count = 0;                             // top players to list; 0: those with data on it
  std::string formTemplate;                  // a template's name; empty: the first the list shows
  int copies = 1;                            // blank forms
  std::shared_ptr<ReportProgress> progress;  // may be null
};

// An answer the report cannot take once the league is read (a template that is not there,
// more top players than were selected, a selection over a limit or of nothing): the run
// ends as for a bad command line, with this text, before anything is printed.
// Deliberately not a std::exception, so that no error trap takes it for a failure.
struct AnswerError {
  std::string message;
};

// Passes the report's progress on to the answers' watcher; nothing without one.
void StartProgress(ReportState& p, long total);
void NoteProgress(ReportState& p, long done);

}  // namespace vevuz1
