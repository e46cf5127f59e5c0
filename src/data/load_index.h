#pragma once

#include <string>

namespace vevuz1 {

struct Program;

// Reads the index file of `file` (0 to 9) whole into the program's index image, from
// `directory` (empty: the data directory). Afterwards loadedIndexFile is the file, or -1
// when there was not enough memory or the file would not open; both are told to the
// operator. A read error is told as well, but what was read stays loaded. `sharing` is
// handed to FileOpen.
void LoadIndex(Program& p, int file, const std::string& directory, int sharing);

}  // namespace vevuz1
