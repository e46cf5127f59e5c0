#pragma once
// Reading a CSV file (RFC 4180, through libcsv): cells may be quoted, and a quoted cell may
// hold commas, doubled quotes and line breaks; lines end in CR LF, LF or CR; a UTF-8
// byte-order mark at the start is dropped. Blanks around an unquoted cell are not part of
// it, and lines holding only blanks are no records.

#include <string>
#include <string_view>

namespace vevuz1 {

// A record that cannot be read: the line where it starts and what is wrong.
struct CsvFault {
  int line = 0;
  std::string text;
};

// What a reader is told, record by record in the order of the file: Start, then its cells
// one by one, then End, or Fault when the record cannot be read (the cells it was told
// then belong to no record). The cells are the file's bytes, not checked as text, and are
// only valid during the call.
class CsvSink {
 public:
  virtual ~CsvSink() = default;
  virtual void Start(int line) = 0;  // the line where the record starts, from 1
  virtual void Cell(std::string_view cell) = 0;
  virtual void End() = 0;
  virtual void Fault(const CsvFault& fault) = 0;
};

// Reads every record of `bytes` into `sink`; reading goes on after a fault with the next
// line.
void ReadCsv(std::string_view bytes, CsvSink& sink);

// The same for a part of a file that starts where a record starts, after the file's first
// line: no byte-order mark is dropped, and the lines are counted from the part's start.
void ReadCsvRecords(std::string_view bytes, CsvSink& sink);

}  // namespace vevuz1
