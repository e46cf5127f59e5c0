#pragma once

namespace vevuz1 {

struct Program;

// The program's spine: start-up, then main menu passes until the program ends. Returns
// the exit status; a headless run ends when its key script is used up.
int RunProgram(Program& p);

// One pass of the main loop: reset, main menu, dispatch.
void MainLoopPass(Program& p);

}  // namespace vevuz1
