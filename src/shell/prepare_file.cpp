#include "data/dictionary.h"
#include "data/load_index.h"
#include "data/sort_orders.h"
#include "shell/program.h"
#include "shell/report_file_error.h"
#include "shell/report_steps.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

// Sponsor entries start with the name.
constexpr int kSponsorNameColumn = 1;

}  // namespace

void PrepareFile(Program& p) {
  const int file = p.ctx.currentFile;
  // The index in memory may have been re-sorted since it was loaded; noting its order
  // again would misname the order its entries are in.
  if (p.loadedIndexFile == file) return;

  p.indexImage.Release();
  ReportIndexLoad(p, LoadIndex(p, file, p.indexDir, 0));
  // The operator has been told why; no report may walk an index that is not there.
  if (p.loadedIndexFile == -1) throw Abandon{};

  switch (file) {
    case kAdults:
    case kPlayer:
      p.indexOrder = file == kAdults ? p.ctx.adultIndexOrder : p.ctx.playerIndexOrder;
      SetupSortOrders(p, file);
      // The stored order comes from the master record: an order the tables do not have
      // gives no letter search rather than a read outside them.
      p.nameColumn = OrderNameColumn(p, p.indexOrder);
      break;
    case kSponsors:
      p.nameColumn = kSponsorNameColumn;
      break;
    default:
      break;
  }
}

}  // namespace vevuz1
