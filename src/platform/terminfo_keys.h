#pragma once
// The key table of a terminal, read from its terminfo description by capability name.

#include <string>

#include "platform/key_decoder.h"

namespace vevuz1 {

// The table of the terminal ncurses has set up as the current one.
KeyTable CurrentTerminalKeys();

// The table of a terminal type by name (TERM), read without a terminal and without
// disturbing the current one. Throws std::runtime_error when terminfo has no such type.
KeyTable TerminalKeysFor(const std::string& term);

}  // namespace vevuz1
