#pragma once
// The key script of a headless run: the keys, text, pointer moves and snapshots that
// stand in for a person at the keyboard, in the order the program's waits take them.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace vevuz1 {

// A script that cannot be read; what() is "line N: ..." naming the first fault.
class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptToken {
  enum class Kind {
    kKey,    // ascii, scan
    kText,   // text: code page 437 bytes, one wait each
    kClick,  // button
    kMouse,  // row, col
    kSnap,   // text: the snapshot's name
    kIdle,   // count waits that end with nothing
    kPolls,  // count polls find nothing, the next finds the key ascii, scan
  };
  Kind kind = Kind::kKey;
  int ascii = 0;
  int scan = 0;
  std::string text;
  MouseButton button = MouseButton::kLeft;
  int row = 0;
  int col = 0;
  int count = 0;
  int line = 0;  // where the token stands in the script, for messages

  bool operator==(const ScriptToken&) const = default;
};

std::vector<ScriptToken> ParseKeyScript(std::string_view text);

// Whether the script moves or clicks the pointer: the run then has a mouse.
bool ScriptUsesMouse(const std::vector<ScriptToken>& tokens);

// A snapshot name that names a file inside the snapshot folder and nothing else:
// letters, digits, '-', '_' and '.', no "..", short enough for every suffix.
bool IsSnapshotName(std::string_view name);

}  // namespace vevuz1
