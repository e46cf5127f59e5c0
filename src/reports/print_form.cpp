#include "reports/print_form.h"

#include <string>
#include <vector>

#include "output/report_channel.h"
#include "output/report_page.h"
#include "output/report_state.h"
#include "output/route_report.h"
#include "platform/dos_files.h"
#include "reports/form_codes.h"
#include "reports/form_references.h"
#include "reports/form_template.h"

namespace vevuz1 {
namespace {

constexpr int kTemplateMissing = 2;
constexpr int kStopped = 3;

FormCodeTexts CodeTexts(const ReportState& p) {
  const SuiteContext& c = p.ctx;
  FormCodeTexts t;
  t.printer = IsPrinterOutput(p);
  t.reportDate = c.reportDate;
  t.pageEject = c.pageEject;
  // A printer that sets the text itself would print the control texts as letters.
  if (!t.printer || !p.reportChannel.TakesControlCodes()) return t;
  t.init = c.printerInit;
  t.normal = c.printerNormal;
  t.condensed = c.printerCondensed;
  t.p8 = c.printerP8;
  t.boldOn = c.printerBoldOn;
  t.boldOff = c.printerBoldOff;
  t.underlineOn = c.printerUN;
  t.underlineOff = c.printerUF;
  t.doubleOn = c.printerDN;
  t.doubleOff = c.printerDF;
  return t;
}

}  // namespace

void PrintForm(ReportState& p, const std::string& templatePath, int file, int nameOrder,
               int formsWithData, int& formState) {
  if (FileExists(templatePath) == 0) {
    formState = kTemplateMissing;
    return;
  }
  // Read before anything is printed: a template that is gone by now, or cannot be read,
  // is missing as a whole rather than a form cut short.
  std::vector<std::string> lines;
  if (ReadFormTemplate(templatePath, lines) != 0) {
    formState = kTemplateMissing;
    return;
  }

  ReportLine out(p);
  if (IsPrinterOutput(p)) {
    out.Control(p.ctx.printerInit);
    out.Control(p.ctx.printerNormal);
  }

  const FormCodeTexts codes = CodeTexts(p);
  const Dictionary& dictionary = p.ctx.dictionary;
  const FormFieldSource charter{dictionary.files[kCharter], p.files.values(kCharter), nameOrder,
                                true};
  const char marker = RecordMarker(file);
  // A file without a marker has no references, so its values are never looked at.
  const int recordFile = marker != 0 ? file : kCharter;
  const FormFieldSource record{dictionary.files[static_cast<std::size_t>(recordFile)],
                               p.files.values(recordFile), nameOrder, formsWithData != 0};

  for (std::string& line : lines) {
    int stopped = 0;
    CheckPrintKeys(p, stopped);
    if (stopped != 0) {
      formState = kStopped;
      return;
    }
    // Charter references first, so that a code before one does not move it.
    ReplaceCharterReferences(line, charter);
    const bool noLineEnd = ReplaceControlCodes(line, codes);
    if (marker != 0) ReplaceRecordReferences(line, marker, record);
    line.erase(line.find_last_not_of(' ') + 1);
    out.Text(line);
    if (!noLineEnd) out.EndLine();
  }
}

}  // namespace vevuz1
