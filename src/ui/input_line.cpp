#include "platform/keys.h"
#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "ui/abandon.h"
#include "ui/line_editor.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

// The keys with which an answer stands: the caller moves on, or to a neighbouring field.
bool Accepts(const KeyInput& key) {
  return key.ascii == ch::kEnter || key.ascii == ch::kTab || key.IsScan(scan::kUp) ||
         key.IsScan(scan::kDown) || key.IsScan(scan::kShiftTab);
}

}  // namespace

KeyInput InputLine(Platform& io, const Colours& colours, const HelpFile& help,
                   const std::string& prompt, const std::string& offered, std::string& answer) {
  Screen& screen = io.screen();
  const int row = screen.cursor.row;
  int col = screen.cursor.col;
  if (!prompt.empty()) {
    PutText(screen, prompt, row, col, colours.normal);
    col += static_cast<int>(prompt.size());
  }
  for (;;) {
    const KeyInput exitKey =
        EditField(io, colours, help, offered, answer, row, col, colours.prompt, colours.menuSelect);
    TrimText(answer, kTrimLeading | kTrimTrailing);
    if (Accepts(exitKey)) return exitKey;
    if (exitKey.ascii == ch::kEsc) {
      answer.clear();
      return exitKey;
    }
    // A key this question has no use for: start over from the offered answer.
    ErrorBeep(io);
  }
}

std::string AskAnswer(Platform& io, const Colours& colours, const HelpFile& help,
                      const std::string& prompt, const std::string& offered, EmptyAnswer empty) {
  std::string answer;
  const KeyInput exitKey = InputLine(io, colours, help, prompt, offered, answer);
  if (exitKey.ascii == ch::kEsc) throw Abandon{};
  if (answer.empty() && empty == EmptyAnswer::kAbandons) throw Abandon{};
  return answer;
}

}  // namespace vevuz1
