#pragma once
// A CSV file turned into a data file's records: every cell converted by its field's type
// and every problem of the file listed, before anything is written.

#include <string>
#include <string_view>
#include <vector>

#include "data/dictionary.h"
#include "league/cp437_iconv.h"
#include "league/csv_problem.h"

namespace vevuz1 {

struct ImportOptions {
  bool truncate = false;       // cut texts wider than their field, with a warning
  bool ignoreUnknown = false;  // leave out columns no field takes, with a warning
  // How many parts of the file are read at once, each by a thread of its own; 0: as many
  // as the file's size and the machine's processors call for. The records and problems
  // are the same however many.
  int readers = 0;
};

struct ImportedRecords {
  std::string records;               // the records one after the other, in the order of the file
  long count = 0;                    // how many
  std::vector<CsvProblem> problems;  // in the order of the file
  int errors = 0;                    // problems that are not warnings
};

// Reads every record of `csv` (the header first) into records of `dictionary`, the
// dictionary of data file `file` (kPlayer ...), which messages name ("PLAYER"); the file
// holds at most `limit` records, of which `existing` are there already. The records come
// back only when there are no errors.
ImportedRecords ImportRecords(std::string_view csv, const FileDictionary& dictionary, int file,
                              long limit, long existing, const ImportOptions& options,
                              Cp437Iconv& iconv);

}  // namespace vevuz1
