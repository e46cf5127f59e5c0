#pragma once
// The one field editor every typed answer goes through, and the questions built on it.

#include <cstdint>
#include <string>

#include "platform/keys.h"
#include "platform/platform.h"
#include "ui/colours.h"
#include "ui/show_help.h"

namespace vevuz1 {

// Edits a copy of initial into answer at (row, col), or at the cursor when both are 0.
// Returns the key that ended the edit: a character (Enter for the left button, Esc for
// the right one), or a scan code with character 0. F1 shows the help.
KeyInput EditField(Platform& io, const Colours& colours, const HelpFile& help,
                   const std::string& initial, std::string& answer, int row, int col,
                   std::uint8_t fieldAttr, std::uint8_t cursorAttr);

// Writes the prompt at the cursor, edits `offered` after it and trims the answer.
// Returns with Enter, Up, Down, Tab or Shift-Tab, the key it ended with; Esc empties the
// answer; any other ending key beeps and starts the edit again from `offered`.
KeyInput InputLine(Platform& io, const Colours& colours, const HelpFile& help,
                   const std::string& prompt, const std::string& offered, std::string& answer);

// Whether an empty answer abandons the question as Esc does, or stands as an answer.
enum class EmptyAnswer { kAbandons, kStands };

// One typed answer, asked with InputLine at the cursor: the trimmed answer, or the
// operator abandons with Esc (and, unless it stands, with an empty answer).
std::string AskAnswer(Platform& io, const Colours& colours, const HelpFile& help,
                      const std::string& prompt, const std::string& offered,
                      EmptyAnswer empty = EmptyAnswer::kAbandons);

// "Everything okay? (Y or N): " on row 12 after a beep, Y offered: the answer, or the
// operator abandons.
std::string AskConfirm(Platform& io, const Colours& colours, const HelpFile& help);

}  // namespace vevuz1
