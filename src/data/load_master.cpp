#include "data/load_master.h"

#include "shell/program.h"

namespace vevuz1 {

// The master record reader comes with the index loader; until then the context's
// values stand.
int LoadMaster(Program&, const std::string&) { return 0; }

}  // namespace vevuz1
