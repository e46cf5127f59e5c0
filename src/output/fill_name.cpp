/*
 * Overlays the trimmed text on a run of fill characters.
 */
#include "output/format_text.h"
#include "platform/text_services.h"

namespace vevuz1 {

std::string FillName(const std::string& text, const std::string& fill) {
  std::string out(text.size(), fill.empty() ? '.' : fill.front());
  std::string shown = text;
  TrimSpaces(shown, kTrimTrailing);
  // Replaces equal lengths, so "AB  " becomes "AB..".
  out.replace(0, shown.size(), shown);
  return out;
}

}  // namespace vevuz1
