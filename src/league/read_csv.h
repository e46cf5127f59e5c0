#pragma once
// Reading a CSV file (RFC 4180, through libcsv): cells may be quoted, and a quoted cell may
// hold commas, doubled quotes and line breaks; lines end in CR LF, LF or CR; a UTF-8
// byte-order mark at the start is dropped. Blanks around an unquoted cell are not part of
// it, and lines holding only blanks are no records.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vevuz1 {

struct CsvRecord {
  int line = 0;  // where the record starts, from 1
  std::vector<std::string> cells;
};

// A record that cannot be read: the line where it starts and what is wrong.
struct CsvFault {
  int line = 0;
  std::string text;
};

// Calls onRecord for each record in the order of the file and onFault for each record that
// cannot be read; reading goes on after a fault with the next line. The cells are the
// file's bytes, not checked as text.
void ReadCsv(std::string_view bytes, const std::function<void(const CsvRecord&)>& onRecord,
             const std::function<void(const CsvFault&)>& onFault);

}  // namespace vevuz1
