#pragma once
// Control flow that ends an operation early, whatever the nesting.

#include <string>

namespace vevuz1 {

// Every abandoned step (Esc, an empty answer, a stopped report, an aborted tagging)
// continues at the top of the main loop. Not a std::exception: no error handler may
// mistake it for a failure.
struct Abandon {};

// The program ends: "Quit to DOS", or a sibling program has taken over.
struct ProgramExit {
  int status = 0;
  std::string farewell;  // printed on the normal terminal after the screen is given back
};

}  // namespace vevuz1
