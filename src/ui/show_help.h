#pragma once

namespace vevuz1 {

struct Program;

// The on-line help viewer over the suite's topic file; remembers the topic last viewed.
void ShowHelp(Program& p);

}  // namespace vevuz1
