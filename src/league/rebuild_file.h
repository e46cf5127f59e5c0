#pragma once
// The files an import writes for one data file, as the league generator writes them: the
// data file, its index rebuilt in the stored order, and the master record with that file's
// counts.

#include <string>
#include <string_view>
#include <vector>

#include "league/league_folder.h"

namespace vevuz1 {

struct FileImage {
  std::string name;  // inside the data folder
  std::string bytes;
};

struct RebuiltFile {
  std::vector<FileImage> files;  // data file, index file, master record
  int order = 0;                 // the order the index is built in, 0 for a file without
  bool orderRepaired = false;    // the master named no order of the file; it now names 1
};

// `data` is the whole data file, its records in record-number order; `master` the master
// record's bytes as they are. The master keeps every other value, and bytes after its 64.
// Throws std::runtime_error when the dictionary's key fields do not fill an index entry.
RebuiltFile RebuildFile(const LeagueFolder& league, int file, std::string data,
                        std::string_view master);

}  // namespace vevuz1
