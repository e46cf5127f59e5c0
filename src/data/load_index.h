#pragma once

#include <string>

namespace vevuz1 {

struct LeagueState;

// What loading an index came to, for the caller to tell the operator.
struct IndexLoad {
  enum class Outcome {
    kLoaded,
    kNoMemory,    // the index would not fit: `allowed` is the most records that would
    kOpenFailed,  // `code` is FileOpen's DOS code
    kReadFailed,  // `code` is the failed read's DOS code; what was read stays loaded
  };
  Outcome outcome = Outcome::kLoaded;
  int code = 0;
  long allowed = 0;
  std::string path;  // the index file, once it was known
};

// Reads the index file of `file` (0 to 9) whole into the index image, from `directory`
// (empty: the data directory). Afterwards loadedIndexFile is the file, or -1 when there
// was not enough memory or the file would not open. `sharing` is handed to FileOpen.
// Throws RunTimeError 9 for a file number outside 0 to 9.
IndexLoad LoadIndex(LeagueState& p, int file, const std::string& directory, int sharing);

}  // namespace vevuz1
