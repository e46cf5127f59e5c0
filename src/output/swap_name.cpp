#include "output/format_text.h"
#include "platform/text_services.h"

namespace vevuz1 {

void SwapName(std::string& name) {
  const std::size_t comma = name.find(',');
  if (comma == std::string::npos) return;
  // The last name keeps its own blanks: only the first name is tidied, so "SMITH, JOHN"
  // does not come out with a double blank.
  std::string first = name.substr(comma + 1);
  TrimSpaces(first, kTrimLeading | kTrimTrailing);
  std::string swapped = first + ' ' + name.substr(0, comma);
  swapped.resize(name.size(), ' ');
  name = std::move(swapped);
}

}  // namespace vevuz1
