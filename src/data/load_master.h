#pragma once

#include <string>

namespace vevuz1 {

struct Program;

// Reads the master record into the suite context; returns the DOS error code (0: read).
int LoadMaster(Program& p, const std::string& path);

}  // namespace vevuz1
