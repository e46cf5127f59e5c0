#pragma once

#include <string>

namespace vevuz1 {

// The program ends: "Quit to DOS", or a sibling program has taken over.
struct ProgramExit {
  int status = 0;
  std::string farewell;  // printed on the normal terminal after the screen is given back
};

}  // namespace vevuz1
