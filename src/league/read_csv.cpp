#include "league/read_csv.h"

#include <csv.h>

#include <cstring>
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

// The ends of the lines of a file, found in order. The next CR and the next LF are each
// looked for once, so a file of only one kind of line end costs no search per line.
class LineEnds {
 public:
  explicit LineEnds(std::string_view bytes)
      : bytes_(bytes), cr_(Find('\r', 0)), lf_(Find('\n', 0)) {}

  // The end of the line that starts at `at`: past its LF, its CR LF or its lone CR.
  std::size_t After(std::size_t at) {
    if (cr_ < at) cr_ = Find('\r', at);
    if (lf_ < at) lf_ = Find('\n', at);
    if (lf_ < cr_) return lf_ + 1;
    if (cr_ == bytes_.size()) return cr_;
    return cr_ + 1 == lf_ ? lf_ + 1 : cr_ + 1;
  }

 private:
  std::size_t Find(char c, std::size_t at) const {
    const void* found = std::memchr(bytes_.data() + at, c, bytes_.size() - at);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data())
                 : bytes_.size();
  }

  std::string_view bytes_;
  std::size_t cr_;  // the first CR at or after the line last asked for, or the size
  std::size_t lf_;  // the same for LF
};

struct Reading {
  CsvSink* sink = nullptr;
  bool inRecord = false;
};

// Each cell goes to the sink as libcsv cuts it, without a copy.
void OnCell(void* bytes, std::size_t size, void* data) {
  static_cast<Reading*>(data)->sink->Cell({static_cast<const char*>(bytes), size});
}

void OnRecordEnd(int, void* data) {
  auto* reading = static_cast<Reading*>(data);
  reading->sink->End();
  reading->inRecord = false;
}

bool IsBlankLine(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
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

void ReadCsv(std::string_view bytes, CsvSink& sink) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  ReadCsvRecords(bytes, sink);
}

void ReadCsvRecords(std::string_view bytes, CsvSink& sink) {
  Parser parser;
  Reading reading{&sink};
  LineEnds lineEnds(bytes);
  int line = 0;
  int recordLine = 0;
  // Fed a line at a time, so that each record is known by the line it starts on.
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = lineEnds.After(at);
    const std::string_view chunk = bytes.substr(at, end - at);
    at = end;
    ++line;
    if (!reading.inRecord) {
      if (IsBlankLine(chunk)) continue;
      reading.inRecord = true;
      recordLine = line;
      sink.Start(line);
    }
    const std::size_t done =
        ::csv_parse(parser.get(), chunk.data(), chunk.size(), OnCell, OnRecordEnd, &reading);
    if (done < chunk.size()) {
      if (::csv_error(parser.get()) != CSV_EPARSE) throw std::bad_alloc();
      sink.Fault({recordLine, FaultText(parser.get())});
      parser.Restart();
      reading.inRecord = false;
    }
  }
  if (::csv_fini(parser.get(), OnCell, OnRecordEnd, &reading) != 0) {
    if (::csv_error(parser.get()) != CSV_EPARSE) throw std::bad_alloc();
    sink.Fault({recordLine,
                "a quoted cell starts here and its closing quote never comes (the rest of the "
                "file was read as that one cell)"});
  }
}

}  // namespace vevuz1
