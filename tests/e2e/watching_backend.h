#pragma once
// A headless backend that keeps, at every wait, the screen in front of the operator and
// what the report's outputs (the spool file and the printer file) held at that moment.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/harness.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"

namespace vevuz1::testing {

struct WaitView {
  Screen screen;
  std::optional<std::string> spool;  // the spool file, when one was there
  std::string printer;
};

class WatchingBackend : public HeadlessBackend {
 public:
  WatchingBackend(std::string_view script, std::string spoolPath, std::string printerPath)
      : HeadlessBackend(ParseKeyScript(script)),
        spoolPath_(std::move(spoolPath)),
        printerPath_(std::move(printerPath)) {}

  bool Wait(int timeoutMs, std::vector<InputEvent>& events) override {
    WaitView view{LastScreen(), std::nullopt, ReadFileText(printerPath_)};
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(spoolPath_, error)))
      view.spool = ReadFileText(spoolPath_);
    waits.push_back(std::move(view));
    return HeadlessBackend::Wait(timeoutMs, events);
  }

  std::vector<WaitView> waits;

 private:
  std::string spoolPath_;
  std::string printerPath_;
};

}  // namespace vevuz1::testing
