#include "data/dictionary.h"
#include "data/load_index.h"
#include "shell/abandon.h"
#include "shell/program.h"
#include "shell/report_steps.h"

namespace vevuz1 {
namespace {

// Where the name starts in the key text of an entry in the stored order 1: after the
// one-character status and its separator for players and adults, first for sponsors.
constexpr int kPersonNameColumn = 3;
constexpr int kSponsorNameColumn = 1;

}  // namespace

void PrepareFile(Program& p) {
  const int file = p.ctx.currentFile;
  // The index in memory may have been re-sorted since it was loaded; noting its order
  // again would misname the order its entries are in.
  if (p.loadedIndexFile == file) return;

  p.indexImage.Release();
  LoadIndex(p, file, p.indexDir, 0);
  // The load has told the operator why; no report may walk an index that is not there.
  if (p.loadedIndexFile == -1) throw Abandon{};

  switch (file) {
    case kAdults:
      p.indexOrder = p.ctx.adultIndexOrder;
      p.nameColumn = kPersonNameColumn;
      break;
    case kPlayer:
      p.indexOrder = p.ctx.playerIndexOrder;
      p.nameColumn = kPersonNameColumn;
      break;
    case kSponsors:
      p.nameColumn = kSponsorNameColumn;
      break;
    default:
      break;
  }
}

}  // namespace vevuz1
