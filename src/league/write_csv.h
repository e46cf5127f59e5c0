#pragma once
// Writing CSV records (RFC 4180): cells joined by commas, each record ended by CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace vevuz1 {

// Appends one record. A cell is quoted, with its quotes doubled, when it holds a comma, a
// quote or a line break, or starts or ends with a blank or a tab (which a reader would
// otherwise drop); a record of one empty cell is written "" so that it is not a blank
// line.
void AppendCsvRecord(std::string& out, const std::vector<std::string>& cells);

// One cell of a record, quoted as AppendCsvRecord quotes it; `alone` when it is the record's
// only cell. The caller writes the commas and the CR LF.
void AppendCsvCell(std::string& out, std::string_view cell, bool alone = false);

}  // namespace vevuz1
