#pragma once

#include <string>

namespace vevuz1 {

struct LeagueState;

// What reading the master record came to.
struct MasterLoad {
  int code = 0;             // the DOS code, 0 when the record was read
  bool openFailed = false;  // the file would not open, which the operator is to be told
};

// Reads the master record at path into the record image and decodes it into the suite
// context. When the file will not open or the read fails the context keeps its values.
MasterLoad LoadMaster(LeagueState& p, const std::string& path);

}  // namespace vevuz1
