#pragma once
// A headless backend that keeps, at every wait, the screen in front of the operator and
// what the report's outputs (the spool file and the printer file) held at that moment.
// The spool file has no name: it is read through the descriptor the program holds.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "support/harness.h"
#include "support/nameless_files.h"

namespace vevuz1::testing {

struct WaitView {
  Screen screen;
  std::optional<std::string> spool;  // the spool file, when one was open
  std::string printer;
};

class WatchingBackend : public HeadlessBackend {
 public:
  // spoolFolder: the program folder, where the spool file is made.
  WatchingBackend(std::string_view script, std::string spoolFolder, std::string printerPath,
                  HeadlessOptions options = {})
      : HeadlessBackend(ParseKeyScript(script), std::move(options)),
        spoolFolder_(std::move(spoolFolder)),
        printerPath_(std::move(printerPath)) {}

  void Present(const Screen& screen, const PointerView& pointer) override {
    if (std::optional<std::string> spool = SpoolIn(spoolFolder_)) lastSpool = std::move(spool);
    HeadlessBackend::Present(screen, pointer);
  }

  bool Wait(int timeoutMs, std::vector<InputEvent>& events) override {
    WaitView view{LastScreen(), SpoolIn(spoolFolder_), ReadFileText(printerPath_)};
    if (view.spool) lastSpool = view.spool;
    waits.push_back(std::move(view));
    return HeadlessBackend::Wait(timeoutMs, events);
  }

  std::vector<WaitView> waits;
  // The spool file as last seen open: the whole report, once the viewer has loaded it.
  std::optional<std::string> lastSpool;

 private:
  std::string spoolFolder_;
  std::string printerPath_;
};

}  // namespace vevuz1::testing
