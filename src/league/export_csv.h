#pragma once
// A data file as CSV: a header of column names, then one record per stored record in
// record-number order, UTF-8.

#include <string>
#include <string_view>

#include "data/dictionary.h"
#include "league/cp437_iconv.h"

namespace vevuz1 {

struct ExportOptions {
  bool allFields = false;  // the reserved fields too, as "FIELD 26" ...
  bool byteOrderMark = false;
};

// `data` is the data file's bytes; a part record at its end is left out.
std::string ExportCsv(const FileDictionary& dictionary, std::string_view data,
                      const ExportOptions& options, Cp437Iconv& iconv);

}  // namespace vevuz1
