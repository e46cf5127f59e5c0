#pragma once
// A backend for unit tests of screen code: presents nothing, has no input, keeps time.

#include <string>
#include <vector>

#include "platform/backend.h"

namespace vevuz1::testing {

class NullBackend : public Backend {
 public:
  void Present(const Screen& screen, const PointerView&) override {
    ++presents;
    shown = screen;
  }
  bool Wait(int, std::vector<InputEvent>& events) override {
    if (keys.empty()) throw ScriptEnded{};
    events.push_back(keys.front());
    keys.erase(keys.begin());
    return true;
  }
  void Poll(std::vector<InputEvent>&) override {}
  void Sleep(std::int64_t micros) override { now += micros; }
  std::int64_t NowMicros() override { return now; }
  void Beep() override { log.push_back("beep"); }
  void ErrorBeep() override { log.push_back("error-beep"); }
  void Tone(int hz, int ms) override {
    log.push_back("tone " + std::to_string(hz) + " " + std::to_string(ms));
  }
  bool HasMouse() override { return mouse; }

  std::vector<InputEvent> keys;
  std::vector<std::string> log;
  std::int64_t now = 0;
  int presents = 0;
  Screen shown;  // the screen as last presented
  bool mouse = false;
};

}  // namespace vevuz1::testing
