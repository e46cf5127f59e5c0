#pragma once

namespace vevuz1 {

struct Program;

// Shows a run-time failure with the program's name line, closes a report under way,
// and returns so that the main loop goes on.
void ErrorTrap(Program& p, int number);

}  // namespace vevuz1
