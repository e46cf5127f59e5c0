#pragma once

#include <functional>

namespace vevuz1 {

struct Program;

// The program's spine: start-up, then main menu passes until the program ends. Returns
// the exit status; a headless run ends when its key script is used up.
int RunProgram(Program& p);

// One pass of the main loop: reset, main menu, dispatch.
void MainLoopPass(Program& p);

// Runs a step as the main loop runs its passes: an abandoned step simply returns, a report
// stopped while its printer took nothing is ended as any stopped report, and a failure is
// shown by the error trap (failures of the C++ runtime with their error numbers), after
// which the caller goes on.
void RunTrapped(Program& p, const std::function<void(Program&)>& step);

}  // namespace vevuz1
