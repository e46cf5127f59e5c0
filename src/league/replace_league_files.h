#pragma once
// Replacing league files so that a failure changes nothing and a reader never sees a torn
// file: the old files copied to a backup folder first, the new ones written beside them
// under temporary names and flushed to disk, then renamed over them one by one.

#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "league/rebuild_file.h"

namespace vevuz1 {

// What went wrong, in one line naming the file and the system's reason, and what state the
// league is in.
class LeagueWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The name a new file has while it is written, beside the file it replaces.
std::string TemporaryName(const std::string& name);

// Removes what an import that was killed may have left: the temporary file of each name.
// The caller holds the league's lock, so no import is writing them.
void RemoveTemporaries(const std::string& dataDir, const std::vector<std::string>& names);

// Replaces the files of dataDir named in `files`. Each keeps its mode (and, where the
// system lets it, its owner); a file that was not there is made with mode 0644 less the
// umask. With `backup` the files that are there are first kept in backup/YYYYMMDD-HHMMSS/ in
// dataDir (local time `now`; -2, -3 ... when that folder is there already): the old files
// themselves under a second name, which the renames leave alone (a copy where the file
// system has no second names). Returns that folder, or "" without a backup.
//
// Throws LeagueWriteError. Until the first rename nothing is changed: the temporary files
// and the backup folder are removed again. The renames themselves only fail when the file
// system does; the message then says which files were replaced and where the old ones are.
std::string ReplaceLeagueFiles(const std::string& dataDir, const std::vector<FileImage>& files,
                               bool backup, std::time_t now);

}  // namespace vevuz1
