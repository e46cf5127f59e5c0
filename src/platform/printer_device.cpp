#include "platform/printer_device.h"

#include <utility>

namespace vevuz1 {

PrinterDevice::PrinterDevice(std::string_view text) {
  constexpr std::pair<std::string_view, Kind> kPrefixes[] = {
      {"|", Kind::kPipe}, {"cups:", Kind::kCups}, {"cups-text:", Kind::kCupsText}};
  for (const auto& [prefix, named] : kPrefixes) {
    if (text.starts_with(prefix)) {
      kind = named;
      target = text.substr(prefix.size());
      return;
    }
  }
  if (text.empty()) return;
  if (text == "-") {
    kind = Kind::kStdout;
    return;
  }
  kind = Kind::kPath;
  target = text;
}

}  // namespace vevuz1
