#pragma once

#include <string>

namespace vevuz1 {

struct Program;

// Reads the master record at path into the program's record image and decodes it into
// the suite context. Returns the DOS error code, 0 when it was read. A file that will
// not open is reported to the operator; a failing read is not, and in both cases the
// context keeps its values.
int LoadMaster(Program& p, const std::string& path);

}  // namespace vevuz1
