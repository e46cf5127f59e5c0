#pragma once
// The page frame every list report shares: the league header, the page count kept
// against the page length, the blank lines between records, the progress screen, and the
// report skeleton the list reports are built on.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vevuz1 {

struct ReportState;
class ReportChannel;

struct ReportPage {
  int lineCount = 0;   // lines on the current page, as the report counts them
  int pageNumber = 0;  // 0 before the first header
  int margin = 1;      // the column the report's lines start in
  int width = 80;      // 80 normal print, 132 condensed
  std::string title;
  std::string subtitle;
  int blankLines = 0;   // empty lines after each record
  int progressRow = 7;  // where ShowProgress put the progress display
  // Where the next byte of the current output line lands, 1 at a line's start.
  int column = 1;
  // The report prints labels, six lines each, one across: a PDF printer set up for a
  // label sheet puts each on a cell of the sheet.
  bool labels = false;
};

// Writes report lines to the report channel by the placement rule of report output: a
// field placed at column n starts in column n of the current line, and when the line is
// already past column n it goes on at column n of the next line. Lines are never broken
// for length. The position lives in the page, so any number of writers may share a line.
class ReportLine {
 public:
  // Writes to `channel`, keeping the position in `page`; EndPage writes `pageEject`.
  ReportLine(ReportChannel& channel, ReportPage& page, std::string_view pageEject)
      : channel_(channel), page_(page), pageEject_(pageEject) {}
  // The report's channel and page, and the context's end-of-page text.
  explicit ReportLine(ReportState& p);

  ReportLine& Column(int n);
  ReportLine& Text(std::string_view text);
  // One leading blank or "-", the digits, one trailing blank.
  ReportLine& Integer(long n);
  // CR LF.
  ReportLine& EndLine();
  // The end-of-page text of the suite context, without a line end.
  ReportLine& EndPage();
  // Printer control texts: they take no place on the paper, so the column stays. Only
  // a printer that takes them gets them; the spool file for the screen never does.
  ReportLine& Control(std::string_view codes);

 private:
  ReportChannel& channel_;
  ReportPage& page_;
  std::string_view pageEject_;
};

// Starts a page: the league's name, street, city and zip, phone, identification number,
// the date and page number, and a rule; two empty lines above on a 66-line page.
void PageHeader(ReportState& p);
// p.page.blankLines empty lines, counted.
void BlankLines(ReportState& p);
// "Number BLANK Lines (0,1,2): " at row 16, asked until the answer is 0, 1 or 2, which
// becomes p.blankLines; Esc or an empty answer abandons.
void BlankLinesQuestion(ReportState& p);
// The progress screen, shown whatever the report's destination: "Printing Record ... of"
// the count, and the pause and stop hint.
void ShowProgress(ReportState& p, long count);
// Record position i on the progress line, over the blanks after "Printing Record ".
void ShowProgressCount(ReportState& p, long i);

struct ListReportPlan {
  std::string title;     // e.g. "M A S T E R   P L A Y E R   R E P O R T"
  std::string subtitle;  // e.g. "Sorted by: " + the order name
  int margin = 2;
  int width = 80;
  // Printed at the margin after every page header and counted; an empty text is an
  // empty line.
  std::vector<std::string> headings;
  // A page ends after a record that leaves lineCount above pageLength - pageBreakAt.
  int pageBreakAt = 0;
  // true: no page break after the last record (the end of the report ends its page).
  bool breakNeedsNextRecord = true;
  // Prints the record just read (position 1, 2, ... in the selection) and returns the
  // number of lines it counts for.
  std::function<int(ReportState&, ReportLine&, long position)> printRecord;
  // Runs after the last record, before the last end of page; may be empty. Counts its
  // own lines in p.page.lineCount if it cares.
  std::function<void(ReportState&, ReportLine&)> printTotals;
};

// The usual column headings: the heading at the margin, a rule of "=" to the report's
// width, and an empty line.
std::vector<std::string> ColumnHeadings(std::string heading, int margin, int width);

// The list report skeleton over the selection of the current file: the destination, the
// progress screen, the printer set-up on printer output, every selected record read and
// printed with page headers and breaks, the per-record stop check, the totals and the
// close of the output. A stopped report abandons to the main loop.
void RunListReport(ReportState& p, const ListReportPlan& report);

}  // namespace vevuz1
