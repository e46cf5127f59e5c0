#include "league/read_csv.h"

#include <csv.h>

#include <new>

namespace vevuz1 {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One libcsv parser, freed however the reading ends.
class Parser {
 public:
  Parser() { Init(); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  ~Parser() { ::csv_free(&parser_); }

  // A parser that met a fault is started afresh for the next line.
  void Restart() {
    ::csv_free(&parser_);
    Init();
  }
  csv_parser* get() { return &parser_; }

 private:
  void Init() {
    // Strict: a stray quote is a fault to report, not a guess at what was meant.
    if (::csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  }
  csv_parser parser_{};
};

struct Reading {
  const std::function<void(const CsvRecord&)>* onRecord = nullptr;
  CsvRecord record;
  std::size_t cells = 0;  // of record.cells, the ones this record has filled
  bool inRecord = false;
};

// The cells of one record are the strings of the one before, filled anew: records of the
// same width then cost no allocation.
void OnCell(void* bytes, std::size_t size, void* data) {
  auto* reading = static_cast<Reading*>(data);
  std::vector<std::string>& cells = reading->record.cells;
  if (reading->cells < cells.size()) {
    cells[reading->cells].assign(static_cast<const char*>(bytes), size);
  } else {
    cells.emplace_back(static_cast<const char*>(bytes), size);
  }
  ++reading->cells;
}

void OnRecordEnd(int, void* data) {
  auto* reading = static_cast<Reading*>(data);
  reading->record.cells.resize(reading->cells);
  (*reading->onRecord)(reading->record);
  reading->cells = 0;
  reading->inRecord = false;
}

bool IsBlankLine(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

// The end of the line that starts at `at`: past its LF, its CR LF or its lone CR.
std::size_t LineEnd(std::string_view bytes, std::size_t at) {
  for (std::size_t end = at; end < bytes.size(); ++end) {
    if (bytes[end] == '\n') return end + 1;
    if (bytes[end] == '\r') {
      return end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2 : end + 1;
    }
  }
  return bytes.size();
}

std::string FaultText(csv_parser* parser) {
  // libcsv tells whether the cell where it stopped was quoted; that is the whole difference
  // between the two ways a quote can be misplaced.
  if (parser->quoted) {
    return "text after the closing quote of a cell (a quote inside a quoted cell is written "
           "twice: \"12 \"\"B\"\" ST\")";
  }
  return "a quote inside a cell that does not start with one (quote the whole cell and write "
         "the quote twice: \"12 \"\"B\"\" ST\")";
}

}  // namespace

void ReadCsv(std::string_view bytes, const std::function<void(const CsvRecord&)>& onRecord,
             const std::function<void(const CsvFault&)>& onFault) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  Parser parser;
  Reading reading;
  reading.onRecord = &onRecord;
  int line = 0;
  // Fed a line at a time, so that each record is known by the line it starts on.
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = LineEnd(bytes, at);
    const std::string_view chunk = bytes.substr(at, end - at);
    at = end;
    ++line;
    if (!reading.inRecord) {
      if (IsBlankLine(chunk)) continue;
      reading.inRecord = true;
      reading.record.line = line;
    }
    const std::size_t done =
        ::csv_parse(parser.get(), chunk.data(), chunk.size(), OnCell, OnRecordEnd, &reading);
    if (done < chunk.size()) {
      if (::csv_error(parser.get()) != CSV_EPARSE) throw std::bad_alloc();
      onFault({reading.record.line, FaultText(parser.get())});
      parser.Restart();
      reading.cells = 0;
      reading.inRecord = false;
    }
  }
  if (::csv_fini(parser.get(), OnCell, OnRecordEnd, &reading) != 0) {
    if (::csv_error(parser.get()) != CSV_EPARSE) throw std::bad_alloc();
    onFault({reading.record.line,
             "a quoted cell starts here and its closing quote never comes (the rest of the "
             "file was read as that one cell)"});
  }
}

}  // namespace vevuz1
