/*
 * Trims both ends of the caller's string in place through TrimText.
 */
#include "output/format_text.h"
#include "platform/text_services.h"

namespace vevuz1 {

void Strip(std::string& text) {
  TrimText(text, kTrimTrailing | kTrimLeading);
}

}  // namespace vevuz1
