#pragma once
// An import from start to end: the CSV checked whole, then under the league's lock the
// data file, its index and the master record rebuilt and put in place of the old ones.

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "league/cp437_iconv.h"
#include "league/import_records.h"
#include "league/league_folder.h"

namespace vevuz1 {

struct ImportRequest {
  int file = kPlayer;
  std::string csvName;  // the CSV file as messages name it
  bool append = false;  // after the records there, instead of in their place
  bool dryRun = false;  // check and tell, write nothing
  bool backup = true;   // copy the replaced files to backup/ first
  ImportOptions options;
};

struct ImportOutcome {
  std::vector<std::string> messages;  // one line each, for standard error
  std::string summary;                // one line for standard output when it worked
  int status = 0;                     // 0 done (or, with dryRun, would be); 1 not
};

// Nothing is written unless every value of `csv` is good, and nothing at all with dryRun.
ImportOutcome ImportIntoLeague(const LeagueFolder& league, const ImportRequest& request,
                               std::string_view csv, Cp437Iconv& iconv, std::time_t now);

}  // namespace vevuz1
