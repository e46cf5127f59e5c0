// The key script parser on any text, and the headless backend replaying what it accepts.
//
// Invariants: a script is either refused with one KeyScriptError "line N: ..." naming a
// line the script has, or gives tokens the backend can replay: pointer moves on the
// screen, snapshot names that stay inside the snapshot folder, texts that never type code
// 0, counts of 0 or more, lines in order. The replay delivers only keys the program can
// hold (codes 0 to 255), keeps the clock from going back, and writes snapshot files only
// directly inside the snapshot folder, named after the script's Snap tokens.

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/platform.h"

namespace vevuz1::fuzz {
namespace {

// Waits and polls a replay may take before the harness stops it: an "Idle 2000000000"
// is a script that runs long, not a hang of the parser.
constexpr int kMaxSteps = 2000;
// Snapshots cost three files each; a script with more than this many is only parsed.
constexpr int kMaxSnapshots = 6;

int LineCount(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

void CheckError(const KeyScriptError& e, std::string_view script) {
  const std::string message = e.what();
  CheckOneLine(message, "line ");
  const int line = std::atoi(message.c_str() + 5);
  Require(line >= 1 && line <= LineCount(script),
          "the error names a line the script does not have: " + message);
  Require(message.find(": ") != std::string::npos, "no ': ' after the line: " + message);
}

void CheckTokens(const std::vector<ScriptToken>& tokens, std::string_view script) {
  int previous = 1;
  for (const ScriptToken& t : tokens) {
    Require(t.line >= previous && t.line <= LineCount(script), "token lines out of order");
    previous = t.line;
    switch (t.kind) {
      case ScriptToken::Kind::kKey:
      case ScriptToken::Kind::kPolls:
        Require(t.ascii >= 0 && t.ascii <= 255 && t.scan >= 0 && t.scan <= 255,
                "a key the program cannot hold");
        Require(t.kind != ScriptToken::Kind::kPolls || t.count >= 0, "a negative poll count");
        break;
      case ScriptToken::Kind::kText:
        Require(t.text.find('\0') == std::string::npos, "a text that types code 0");
        break;
      case ScriptToken::Kind::kMouse:
        Require(Screen::InRange(t.row, t.col), "a pointer move off the screen");
        break;
      case ScriptToken::Kind::kSnap:
        Require(IsSnapshotName(t.text), "a snapshot name that may leave the folder: " + t.text);
        // The files are NAME.txt and the like: only a '/' could lead out of the folder.
        Require(t.text.find('/') == std::string::npos,
                "IsSnapshotName let a path through: " + t.text);
        break;
      case ScriptToken::Kind::kIdle:
        Require(t.count >= 0, "a negative idle count");
        break;
      case ScriptToken::Kind::kClick:
        break;
    }
  }
}

void Replay(const std::vector<ScriptToken>& tokens, const ScratchDir& scratch) {
  const std::string folder = scratch / "snapshots";
  std::set<std::string> names = {"final"};
  for (const ScriptToken& t : tokens)
    if (t.kind == ScriptToken::Kind::kSnap) names.insert(t.text);
  const bool snapshots = names.size() <= kMaxSnapshots + 1;

  {
    HeadlessBackend backend(tokens, {snapshots ? folder : std::string(), ""});
    Platform platform(backend);
    Require(backend.HasMouse() == ScriptUsesMouse(tokens), "the mouse does not match the script");
    std::int64_t clock = backend.NowMicros();
    try {
      for (int step = 0; step < kMaxSteps; ++step) {
        if (step % 3 == 2) {
          platform.WaitInput(step % 2 == 0 ? 55 : -1);
        }
        const KeyInput k = platform.GetKey();
        Require(k.ascii >= 0 && k.ascii <= 255 && k.scan >= 0 && k.scan <= 255,
                "a key the program cannot hold came out of the replay");
        int row = 0, col = 0;
        platform.MouseGetPos(row, col);
        Require(Screen::InRange(row, col), "the pointer left the screen");
        Require(backend.NowMicros() >= clock, "the virtual clock went back");
        clock = backend.NowMicros();
      }
    } catch (const ScriptEnded&) {
    }
  }

  std::error_code error;
  if (!std::filesystem::exists(folder, error)) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
    const std::filesystem::path& path = entry.path();
    Require(path.parent_path() == folder, "a snapshot file below the folder: " + path.string());
    const std::string stem = path.stem().string();
    const std::string ext = path.extension().string();
    Require(names.count(stem) == 1 && (ext == ".txt" || ext == ".attr" || ext == ".state"),
            "a file the script did not ask for: " + path.string());
  }
  std::filesystem::remove_all(folder, error);
}

}  // namespace
}  // namespace vevuz1::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vevuz1;
  using namespace vevuz1::fuzz;
  static ScratchDir scratch;
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptToken> tokens;
  try {
    tokens = ParseKeyScript(script);
  } catch (const KeyScriptError& e) {
    CheckError(e, script);
    return 0;
  } catch (const std::exception& e) {
    Finding(std::string("the parser threw something other than KeyScriptError: ") + e.what());
  }
  CheckTokens(tokens, script);
  RunStep([&] { Replay(tokens, scratch); });
  return 0;
}
