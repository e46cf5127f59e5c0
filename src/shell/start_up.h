#pragma once

namespace vevuz1 {

struct Program;

// Reserves the program-wide tables, resets the mouse and reads the master record when
// the context does not already hold the index orders.
void StartUp(Program& p);

}  // namespace vevuz1
