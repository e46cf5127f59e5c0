#pragma once

namespace vevuz1 {

struct Program;

// Runs the steps and the report of the chosen bar item and entry.
void Dispatch(Program& p);

}  // namespace vevuz1
