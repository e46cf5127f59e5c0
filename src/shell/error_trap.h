#pragma once

namespace vevuz1 {

struct Program;
class RunTimeError;

// Shows a run-time failure with the program's name line (and the file it concerns, for
// the errors about files), closes a report under way, and returns so that the main loop
// goes on.
void ErrorTrap(Program& p, const RunTimeError& error);

}  // namespace vevuz1
