#pragma once
// The output gate every report passes through twice: before its first line to choose the
// printer or the screen and open the report channel, and after its last line or its stop
// to close the channel and, for the screen, show and delete the spool file.

#include <memory>
#include <string>

#include "platform/pdf_settings.h"

namespace vevuz1 {

struct ReportState;

// Where report output goes, as the output gate keeps it.
struct ReportOutput {
  int state = 0;  // 0 nothing spooled, 3 the spool file is open
  // What "Printing to" names: the printer's label or the spool file's path. Kept until the
  // output is closed, which blanks the message by its length.
  std::string targetText;
  int messageRow = 22;
  int messageCol = 20;
  // What the report is called, as the menu's table names it: the name of the file a PDF
  // printer makes of it in a folder.
  std::string reportName;
  // Why the printer was not ready the last time it was not ("" when it said no more), for
  // a run from the command line to say after the screen's words.
  std::string printerNotReadyWhy;
  // The font the PDF printers embed, searched for by the first report that needs it.
  std::shared_ptr<FontMemo> pdfFont = std::make_shared<FontMemo>();
};

// Opens the report's output: returns only with the channel open. It cannot be cancelled,
// and a printer that is not ready sends the operator back to the choice. The printer is
// told p.page.width before it opens, so the report sets the width first. A spool file
// left open takes this report's lines too, without asking. A run from the command line
// (p.answers) goes to the printer without asking, and abandons when it is not ready.
void OpenReportOutput(ReportState& p);

// Closes the report's output: the printer gets everything; the spool file is shown in the
// viewer and gone afterwards. A printer that made a file of the report (a PDF printer)
// has its path shown on the message row until a key is pressed.
void CloseReportOutput(ReportState& p);

// One look at the keyboard, without waiting. Esc or the right button: the report is
// stopped, its output ended with "Printing Terminated ..." and an end of page
// (stopped = 1). F2: a pause until a key (stopped = 0). Anything else is ignored.
void CheckPrintKeys(ReportState& p, int& stopped);

// After the operator stopped a report while the printer took nothing (PrinterStopped):
// the report ends as any stop ends it, its stop text given to the printer port, which
// drops it, and the output closed, the command behind the printer ended. Never throws.
void EndStoppedReport(ReportState& p) noexcept;

// The per-record step of every report: when the operator stops the report it is closed
// (a screen report is still shown) and abandoned to the main loop.
void StopCheck(ReportState& p);

// Whether the report goes to the printer, which wants its set-up texts; the spool file
// for the screen never gets them.
bool IsPrinterOutput(const ReportState& p);

}  // namespace vevuz1
