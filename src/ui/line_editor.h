#pragma once
// The one field editor every typed answer goes through.

#include <cstdint>
#include <string>

namespace vevuz1 {

struct Program;

// Edits a copy of initial into answer at (row, col), or at the cursor when both are 0.
// exitKey receives the key that ended the edit: one character, or "\0" + scan code.
void EditField(Program& p, const std::string& initial, std::string& answer, int row, int col,
               std::uint8_t fieldAttr, std::uint8_t cursorAttr, std::string& exitKey);

// Writes the prompt at the cursor, edits p.initialAnswer after it and trims the answer.
// Returns with Enter, Up, Down, Tab or Shift-Tab; Esc empties the answer; any other
// ending key beeps and starts the edit again.
void InputLine(Program& p, const std::string& prompt, std::string& answer, std::string& exitKey);

}  // namespace vevuz1
