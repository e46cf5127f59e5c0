#pragma once
// The league as the program holds it while it runs: the platform it runs on, the suite
// context, the open data files, the master record as last read, and the index of the
// current file in memory with that file's sort orders. One object of the shell owns it
// (Program); each layer above the data adds the state of its own to it, and the
// functions of a layer take the part they may see.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/sort_orders.h"
#include "data/suite_context.h"
#include "platform/far_array.h"
#include "platform/platform.h"
#include "ui/colours.h"
#include "ui/show_help.h"

namespace vevuz1 {

struct LeagueState {
  LeagueState(Platform& platform, SuiteContext& context, DataFiles& dataFiles)
      : io(platform), ctx(context), files(dataFiles) {}
  LeagueState(const LeagueState&) = delete;
  LeagueState& operator=(const LeagueState&) = delete;

  Platform& io;
  SuiteContext& ctx;
  DataFiles& files;

  Screen& screen() { return io.screen(); }
  // What the widgets take from the context.
  Colours colours() const { return ColoursOf(ctx); }
  HelpFile help() { return HelpFileOf(ctx); }

  // The master record as last read; a short file overwrites only its start
  std::array<std::uint8_t, 64> masterImage{};

  // The index of the current file in memory
  FarArray indexImage;
  int loadedIndexFile = 0;  // file number of the index in memory; -1 none
  long indexCount = 0;
  std::int32_t indexBytes = 0;
  int indexOrder = 0;  // the sort order the entries are in now
  int nameColumn = 0;  // where the name starts in an entry's key text; 0 no letter search
  std::string indexDir;
  int indexLoads = 0;  // index files read so far

  // Sort orders of the current file (ADULTS or PLAYER); order n at n - 1
  std::vector<SortOrder> sortOrders;
  int chosenOrder = 0;  // the order the operator chose last, 1 to the number of orders
};

}  // namespace vevuz1
