#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/report_page.h"
#include "output/report_state.h"
#include "output/route_report.h"
#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "reports/reports.h"
#include "ui/abandon.h"
#include "ui/line_editor.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kNameField = 0;
constexpr int kTeamField = 22;
// The player orders that group the players by team: "3. TEAM - NAME - AGE " and
// "4. TEAM - AGE  - NAME".
constexpr int kTeamNameAge = 3;
constexpr int kTeamAgeName = 4;

constexpr int kRows = 50;
constexpr std::size_t kLineWidth = 132;
constexpr int kColumnStep = 45;
// The third column starts at 91; a column start beyond it means all three are full.
constexpr int kLastColumn = 99;
constexpr std::size_t kEntryWidth = 41;
constexpr std::string_view kCheckBox = "|___| ";

constexpr std::size_t kSubtitleWidth = 40;
constexpr std::size_t kInstructionWidth = 70;

// One line typed into a blank field; Esc or nothing typed abandons the ballot. From the
// command line the line is the answer `given` names, which the options have made sure of.
std::string AskLine(ReportState& p, const std::string& prompt, std::size_t width,
                    std::string ReportAnswers::*given) {
  if (p.answers) {
    std::string line = *p.answers.*given;
    TrimText(line, kTrimLeading | kTrimTrailing);
    return line;
  }
  return AskAnswer(p.io, p.colours(), p.help(), prompt, std::string(width, ' '));
}

// Where the next entry goes on the page being composed.
class BallotSheet {
 public:
  BallotSheet(ReportState& p, std::string instruction)
      : p_(p), out_(p), instruction_(std::move(instruction)) {
    Clear();
  }

  void StartFirstPage() {
    PageHeader(p_);
    PrintInstruction();
  }

  // An empty row between two teams.
  void SkipRow() {
    row_ += 1;
    Advance();
  }

  void Write(std::string_view entry) {
    std::string& line = lines_[static_cast<std::size_t>(row_)];
    const auto at = static_cast<std::size_t>(col_ - 1);
    const std::size_t n =
        std::min({entry.size(), kEntryWidth, line.size() - std::min(at, line.size())});
    line.replace(at, n, entry.substr(0, n));
    row_ += 1;
    Advance();
  }

  // A full page waits here until a player follows: 150 players print one page, not a
  // second one left empty.
  void StartPageIfFull() {
    if (col_ <= kLastColumn) return;
    PrintPage();
    Clear();
    out_.EndPage();
    PageHeader(p_);
    PrintInstruction();
  }

  void PrintPage() {
    for (int row = 1; row <= kRows; ++row) {
      out_.Column(p_.page.margin).Text(lines_[static_cast<std::size_t>(row)]).EndLine();
    }
  }

 private:
  void Advance() {
    if (row_ <= kRows) return;
    col_ += kColumnStep;
    row_ = 1;
  }

  void Clear() {
    for (std::string& line : lines_) line.assign(kLineWidth, ' ');
    row_ = 1;
    col_ = 1;
  }

  // The bold texts go to the screen's spool file as well: the forms print them the same way.
  void PrintInstruction() {
    out_.Text(instruction_).EndLine().EndLine();
    p_.page.lineCount += 2;
  }

  ReportState& p_;
  ReportLine out_;
  // The page being composed, rows 1 to 50 (row 0 unused).
  std::vector<std::string> lines_ = std::vector<std::string>(kRows + 1);
  std::string instruction_;
  int row_ = 1;
  int col_ = 1;
};

}  // namespace

void VotingBallot(ReportState& p) {
  ClearWorkArea(p.screen(), p.colours());
  ReportPage& page = p.page;
  page = ReportPage{};
  page.title = "B A L L O T";

  Screen& screen = p.screen();
  screen.textAttr = MakeAttr(p.ctx.screenFg, p.ctx.screenBg);
  screen.cursor.row = 5;
  screen.cursor.col = 1;
  PrintLine(screen, "Enter Report Subtitle - ie - `MAJOR BOYS - 11 & 12 YEAR OLDS'");
  page.subtitle = AskLine(p, "Subtitle: ", kSubtitleWidth, &ReportAnswers::subtitle);

  screen.textAttr = MakeAttr(p.ctx.screenFg, p.ctx.screenBg);
  screen.cursor.row = 9;
  screen.cursor.col = 1;
  PrintLine(screen, "Enter INSTRUCTIONS LINE - ie -:");
  PrintLine(screen, "               VOTE FOR ONE CANDIDATE BY PUTTING `X' BEFORE NAME");
  const std::string line = AskLine(p, "Line: ", kInstructionWidth, &ReportAnswers::instructions);
  const std::string instruction =
      p.ctx.printerBoldOn + "  INSTRUCTIONS: " + line + p.ctx.printerBoldOff;

  const long count =
      std::clamp<long>(p.selectedCount, 0, static_cast<long>(p.selectedRecords.size()) - 1);
  ShowProgress(p, count);
  // The printer is told the width when it opens.
  page.margin = 2;
  page.width = 132;
  OpenReportOutput(p);

  ReportLine out(p);
  if (IsPrinterOutput(p)) {
    out.Control(p.ctx.printerInit);
    out.Control(p.ctx.printerCondensed);
  }

  const bool teamFirst = p.chosenOrder == kTeamNameAge || p.chosenOrder == kTeamAgeName;
  BallotSheet sheet(p, instruction);
  std::string team;
  for (long i = 1; i <= count; ++i) {
    p.files.ReadRecord(p.currentChannel, p.ctx.currentFile,
                       p.selectedRecords[static_cast<std::size_t>(i)]);
    ShowProgressCount(p, i);
    if (page.lineCount < 4) sheet.StartFirstPage();
    sheet.StartPageIfFull();
    const FileValues& player = p.files.values(p.ctx.currentFile);
    const std::string playerTeam(FieldText(player, kTeamField));
    if (i == 1) {
      team = playerTeam;
    } else if (teamFirst && playerTeam != team) {
      team = playerTeam;
      sheet.SkipRow();
      sheet.StartPageIfFull();
    }
    sheet.Write(std::string(kCheckBox) + std::string(FieldText(player, kNameField)) + playerTeam);
    StopCheck(p);
  }
  sheet.PrintPage();
  out.EndPage();
  CloseReportOutput(p);
}

}  // namespace vevuz1
