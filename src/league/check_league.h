#pragma once
// What in a league's files would make a report go wrong, found by reading them as the
// reports program does.

#include <string>
#include <vector>

#include "league/cp437_iconv.h"
#include "league/league_folder.h"

namespace vevuz1 {

// One line per problem, naming the file: a data file that is missing or not a whole number
// of records; an index file that is missing, not a whole number of entries, or holds an
// entry that points outside its data file or disagrees with the record it points to; a
// master record whose maximum, count or next record disagrees with the files, or whose
// maximum would not let the index load. Empty when nothing is found.
std::vector<std::string> CheckLeague(const LeagueFolder& league, Cp437Iconv& iconv);

}  // namespace vevuz1
