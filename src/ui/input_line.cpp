#include "platform/keys.h"
#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "shell/program.h"
#include "ui/line_editor.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

bool IsScanKey(const std::string& key, int code) {
  return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == code;
}

// The keys with which an answer stands: the caller moves on, or to a neighbouring field.
bool Accepts(const std::string& key) {
  return key == std::string(1, static_cast<char>(ch::kEnter)) ||
         key == std::string(1, static_cast<char>(ch::kTab)) || IsScanKey(key, scan::kUp) ||
         IsScanKey(key, scan::kDown) || IsScanKey(key, scan::kShiftTab);
}

}  // namespace

void InputLine(Program& p, const std::string& prompt, std::string& answer, std::string& exitKey) {
  const int row = p.screen().cursor.row;
  int col = p.screen().cursor.col;
  if (!prompt.empty()) {
    PutText(p.screen(), prompt, row, col, static_cast<std::uint8_t>(p.ctx.normalAttr));
    col += static_cast<int>(prompt.size());
  }
  for (;;) {
    exitKey.assign(1, ' ');  // assign(): GCC 12 warns falsely on = " " here
    EditField(p, p.initialAnswer, answer, row, col, static_cast<std::uint8_t>(p.ctx.promptAttr),
              static_cast<std::uint8_t>(p.ctx.menuSelectAttr), exitKey);
    TrimText(answer, kTrimLeading | kTrimTrailing);
    if (Accepts(exitKey)) return;
    if (exitKey == std::string(1, static_cast<char>(ch::kEsc))) {
      answer.clear();
      return;
    }
    // A key this question has no use for: start over from the offered answer.
    ErrorBeep(p.io);
  }
}

}  // namespace vevuz1
