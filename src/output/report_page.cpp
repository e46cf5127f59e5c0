#include "output/report_page.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#include "output/report_channel.h"
#include "output/report_state.h"
#include "output/route_report.h"
#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kLongPage = 66;
// The room the date takes in the header when the context gives none: that of MM/DD/YY,
// so the page number stays where it always stands.
constexpr std::size_t kDateWidth = 8;

// Charter fields: name, street, city and state, zip, phone and identification number.
constexpr int kLeagueName = 0;
constexpr int kLeagueStreet = 1;
constexpr int kLeagueCity = 2;
constexpr int kLeagueZip = 3;
constexpr int kLeaguePhone = 4;
constexpr int kLeagueIdNumber = 7;

std::string_view CharterText(const ReportState& p, int field) {
  const std::vector<std::string>& texts = p.files.values(kCharter).fieldText;
  const auto i = static_cast<std::size_t>(field);
  return i < texts.size() ? std::string_view(texts[i]) : std::string_view();
}

int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

// Whether any of the bytes of `word` is below 16, as both line ends are: the borrow of a
// byte below 16 sets its top bit, and can only run on from such a byte.
template <typename Word>
bool HasByteBelowSixteen(Word word) {
  constexpr Word kOnes = static_cast<Word>(0x0101010101010101);
  constexpr Word kHighBits = static_cast<Word>(0x8080808080808080);
  return ((word - 16 * kOnes) & ~word & kHighBits) != 0;
}

template <typename Word>
Word Load(const char* from) {
  Word word;
  std::memcpy(&word, from, sizeof word);
  return word;
}

// The position of the last CR or LF in text, or npos. Almost no piece of a report holds
// one, so the piece is first looked at a word at a time (the last word overlapping the one
// before) for any byte below 16, and only a piece that has one is searched byte by byte.
std::size_t LastLineEnd(std::string_view text) {
  const char* const bytes = text.data();
  const std::size_t n = text.size();
  bool low = false;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n && !low; i += 8)
      low = HasByteBelowSixteen(Load<std::uint64_t>(bytes + i));
    low = low || HasByteBelowSixteen(Load<std::uint64_t>(bytes + n - 8));
  } else if (n >= 4) {
    low = HasByteBelowSixteen(Load<std::uint32_t>(bytes)) ||
          HasByteBelowSixteen(Load<std::uint32_t>(bytes + n - 4));
  } else {
    for (std::size_t i = 0; i < n; ++i) low = low || static_cast<unsigned char>(bytes[i]) < 16;
  }
  if (!low) return std::string_view::npos;
  for (std::size_t at = n; at > 0; --at) {
    if (bytes[at - 1] == '\r' || bytes[at - 1] == '\n') return at - 1;
  }
  return std::string_view::npos;
}

void StartPage(ReportState& p, const ListReportPlan& report, ReportLine& out) {
  PageHeader(p);
  for (const std::string& line : report.headings) {
    if (!line.empty()) out.Column(p.page.margin).Text(line);
    out.EndLine();
  }
  p.page.lineCount += static_cast<int>(report.headings.size());
}

}  // namespace

ReportLine::ReportLine(ReportState& p) : ReportLine(p.reportChannel, p.page, p.ctx.pageEject) {}

ReportLine& ReportLine::Column(int n) {
  n = std::max(n, 1);
  int& column = page_.column;
  if (column > n) EndLine();
  if (column < n) {
    channel_.WriteBlanks(static_cast<std::size_t>(n - column));
    column = n;
  }
  return *this;
}

ReportLine& ReportLine::Text(std::string_view text) {
  channel_.Write(text);
  const std::size_t lineEnd = LastLineEnd(text);
  if (lineEnd == std::string_view::npos) {
    page_.column += Length(text);
  } else {
    page_.column = 1 + Length(text.substr(lineEnd + 1));
  }
  return *this;
}

ReportLine& ReportLine::Integer(long n) {
  // SignedText's form: a blank or "-", the digits; then the trailing blank.
  char text[24];
  char* at = text;
  if (n >= 0) *at++ = ' ';
  at = std::to_chars(at, text + sizeof text, n).ptr;
  *at++ = ' ';
  channel_.Write(std::string_view(text, static_cast<std::size_t>(at - text)));
  page_.column += static_cast<int>(at - text);
  return *this;
}

ReportLine& ReportLine::EndLine() {
  channel_.Write("\r\n");
  page_.column = 1;
  return *this;
}

ReportLine& ReportLine::EndPage() {
  channel_.Write(pageEject_);
  page_.column = 1;
  return *this;
}

ReportLine& ReportLine::Control(std::string_view codes) {
  if (channel_.TakesControlCodes()) channel_.Write(codes);
  return *this;
}

void PageHeader(ReportState& p) {
  ReportPage& page = p.page;
  ReportLine out(p);
  page.pageNumber += 1;
  page.lineCount = 0;
  if (p.ctx.pageLength == kLongPage) {
    out.EndLine().EndLine();
    page.lineCount += 2;
  }
  const int margin = page.margin;
  const int width = page.width;
  out.Column(margin).Text(CharterText(p, kLeagueName));
  out.Column(width - Length(page.title) - 2).Text(page.title).EndLine();
  out.Column(margin).Text(CharterText(p, kLeagueStreet));
  out.Column(width - Length(page.subtitle) - 2).Text(page.subtitle).EndLine();
  out.Column(margin).Text(CharterText(p, kLeagueCity)).Text("  ");
  out.Text(CharterText(p, kLeagueZip)).EndLine();
  out.Column(margin).Text("PHONE: ").Text(CharterText(p, kLeaguePhone));
  out.Column(margin + 16).Text("IDNO: ").Text(CharterText(p, kLeagueIdNumber));
  const std::string& date = p.ctx.reportDate;
  out.Column(width - 17).Text(date.empty() ? std::string(kDateWidth, ' ') : date);
  out.Text("  Pg:").Integer(page.pageNumber).EndLine();
  out.Column(margin).Text(std::string(static_cast<std::size_t>(std::max(width - margin, 0)), '='));
  out.EndLine();
  page.lineCount += 5;
}

void BlankLines(ReportState& p) {
  ReportLine out(p);
  for (int i = 0; i < p.page.blankLines; ++i) {
    out.EndLine();
    p.page.lineCount += 1;
  }
}

void ShowProgress(ReportState& p, long count) {
  Screen& screen = p.screen();
  ClearMiddle(screen, {4, 1, 22, 80}, p.ctx.normalAttr);
  screen.cursor.row = 6;
  screen.cursor.col = 1;
  screen.textAttr = MakeAttr(p.ctx.screenFg, p.ctx.screenBg);
  PrintLine(screen);
  p.page.progressRow = screen.cursor.row;
  PrintLine(screen);
  PrintLine(screen);
  PrintText(screen, "Printing Record ");
  screen.cursor.col = 22;
  PrintText(screen, " of" + SignedText(count) + " ");
  ShowPrintHint(p.screen(), p.colours());
  StartProgress(p, count);
}

void ShowProgressCount(ReportState& p, long i) {
  PutText(p.screen(), SignedText(i), p.page.progressRow + 2, 16, p.ctx.normalAttr);
  NoteProgress(p, i);
}

std::vector<std::string> ColumnHeadings(std::string heading, int margin, int width) {
  return {std::move(heading),
          std::string(static_cast<std::size_t>(std::max(width - margin, 0)), '='), ""};
}

void RunListReport(ReportState& p, const ListReportPlan& report) {
  ClearWorkArea(p.screen(), p.colours());
  const long count =
      std::clamp<long>(p.selectedCount, 0, static_cast<long>(p.selectedRecords.size()) - 1);

  // The page is set before the open phase: a printer may want to know the width first.
  ReportPage& page = p.page;
  page = ReportPage{};
  page.blankLines = p.blankLines;
  page.margin = report.margin;
  page.width = report.width;
  page.title = report.title;
  page.subtitle = report.subtitle;

  OpenReportOutput(p);
  ShowProgress(p, count);

  ReportLine out(p);
  if (IsPrinterOutput(p)) {
    out.Control(p.ctx.printerInit);
    out.Control(report.width > 80 ? p.ctx.printerCondensed : p.ctx.printerNormal);
  }

  for (long i = 1; i <= count; ++i) {
    p.files.ReadRecord(p.currentChannel, p.ctx.currentFile,
                       p.selectedRecords[static_cast<std::size_t>(i)]);
    ShowProgressCount(p, i);
    if (page.lineCount < 4) StartPage(p, report, out);
    if (report.printRecord) page.lineCount += report.printRecord(p, out, i);
    BlankLines(p);
    StopCheck(p);
    if (page.lineCount > p.ctx.pageLength - report.pageBreakAt &&
        (!report.breakNeedsNextRecord || i < count)) {
      out.EndPage();
      StartPage(p, report, out);
    }
  }
  if (report.printTotals) report.printTotals(p, out);
  out.EndPage();
  CloseReportOutput(p);
}

}  // namespace vevuz1
