/*
 * Turns a device text into a kind and target and back again, one prefix table serving both
 * directions so that parsing and printing agree.
 */
#include "platform/printer_device.h"

#include <utility>

namespace vevuz1 {
namespace {

constexpr std::pair<std::string_view, PrinterDevice::Kind> kPrefixes[] = {
    {"|", PrinterDevice::Kind::kPipe},
    {"cups:", PrinterDevice::Kind::kCups},
    {"cups-text:", PrinterDevice::Kind::kCupsText},
    {"pdf:", PrinterDevice::Kind::kPdf}};

}  // namespace

PrinterDevice::PrinterDevice(std::string_view text) {
  // Prefixes are tried before "-" and plain paths, and stripped: "cups:LP" becomes kCups with
  // target "LP". No prefix begins another, so table order does not matter.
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

std::string PrinterDevice::Text() const {
  for (const auto& [prefix, named] : kPrefixes) {
    if (named == kind) return std::string(prefix) + target;
  }
  switch (kind) {
    case Kind::kPath:
      return target;
    case Kind::kStdout:
      return "-";
    default:
      return std::string();
  }
}

}  // namespace vevuz1
