/*
 * Sets the starting values of the program state and loads the master file if the index orders call
 * for it.
 */
#include "shell/start_up.h"

#include "data/load_master.h"
#include "shell/program.h"
#include "shell/report_file_error.h"

namespace vevuz1 {

void StartUp(Program& p) {
  p.versionText = " VEVUZ1 V1.90";
  p.loadedIndexFile = 0;
  p.ctx.currentRecord = 1;
  p.io.MouseReset();
  p.indexDir = p.ctx.dataDir;
  // One order other than 1 is enough: 1 and 0 loads the master file, 1 and 1 skips it.
  if (!(p.ctx.playerIndexOrder == 1 && p.ctx.adultIndexOrder == 1)) {
    const std::string path = p.ctx.dataDir + p.ctx.masterFile;
    p.ctx.currentPath = path;
    ReportMasterLoad(p, LoadMaster(p, path), path);
  }
}

}  // namespace vevuz1
