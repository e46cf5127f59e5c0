#include "league/import_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>

#include "data/field_numbers.h"
#include "data/record_codec.h"
#include "league/csv_columns.h"
#include "league/csv_value.h"
#include "league/read_csv.h"
#include "league/trim_blanks.h"

namespace vevuz1 {
namespace {

int LineAt(std::string_view bytes, std::size_t at) {
  int line = 1;
  for (std::size_t i = 0; i < at; ++i) {
    // CR LF, LF and a lone CR each end one line.
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= at || bytes[i + 1] != '\n'))) ++line;
  }
  return line;
}

std::string Cells(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " cell" : " cells");
}

// Each record is filled cell by cell as the reader cuts the cells, straight into the data
// file's bytes; a record whose cells do not match the header takes back what its cells
// said and says that instead.
class Importer : public CsvSink {
 public:
  Importer(const FileDictionary& dictionary, int file, long limit, long existing,
           const ImportOptions& options, Cp437Iconv& iconv, long lines)
      : dictionary_(dictionary),
        fileName_(DataFileName(file)),
        limit_(limit),
        existing_(existing),
        options_(options),
        iconv_(iconv),
        blank_(EncodeRecord(dictionary, {})) {
    for (std::size_t f = 0; f < dictionary.fields.size(); ++f) {
      slots_.push_back(SlotOf(dictionary.fields[f], IsRightAligned(file, static_cast<int>(f))));
    }
    Reserve(lines);
  }

  // For a part of the file after the records `head` has read: its header and columns, none
  // of its records.
  Importer(const Importer& head, Cp437Iconv& iconv, long lines)
      : dictionary_(head.dictionary_),
        fileName_(head.fileName_),
        limit_(head.limit_),
        existing_(head.existing_),
        options_(head.options_),
        iconv_(iconv),
        blank_(head.blank_),
        slots_(head.slots_),
        headerSeen_(head.headerSeen_),
        headerFault_(head.headerFault_),
        header_(head.header_),
        plan_(head.plan_),
        nameField_(head.nameField_) {
    Reserve(lines);
  }

  void Start(int line) override {
    line_ = line;
    cell_ = 0;
    problemsBefore_ = problems_.size();
    errorsBefore_ = errors_;
    first_.clear();
    last_.clear();
    empty_ = true;
    // Without its header a record cannot be read by column.
    if (!headerSeen_ || headerFault_) return;
    // Kept where it is filled, unless an earlier mistake means no record is kept.
    record_ = errors_ == 0 ? &records_ : &scratch_;
    if (errors_ != 0) scratch_.clear();
    recordAt_ = record_->size();
    *record_ += blank_;
  }

  void Cell(std::string_view cell) override {
    const std::size_t c = cell_++;
    if (!TrimBlanks(cell).empty()) empty_ = false;
    if (headerFault_) return;
    if (!headerSeen_) {
      header_.emplace_back(cell);
      return;
    }
    if (c >= plan_.size()) return;
    const int target = plan_[c];
    if (target >= 0) {
      Put(target, cell);
    } else if (target == kFirstName) {
      first_.assign(TrimBlanks(cell));
    } else if (target == kLastName) {
      last_.assign(TrimBlanks(cell));
    }
  }

  void End() override {
    if (headerFault_) return;
    if (!headerSeen_) {
      headerSeen_ = true;
      ColumnPlan plan =
          PlanColumns(header_, dictionary_, fileName_, options_.ignoreUnknown, iconv_);
      plan_ = std::move(plan.columns);
      nameField_ = plan.nameField;
      for (CsvProblem& problem : plan.problems) Add(std::move(problem));
      return;
    }
    ++count_;
    if (cell_ != header_.size()) {
      Forget();
      Add({line_, "", Cells(cell_) + ", but the header has " + Cells(header_.size())});
    } else {
      if (nameField_ >= 0) {
        std::string name = last_;
        if (!first_.empty()) name += (last_.empty() ? "" : ", ") + first_;
        Put(nameField_, name);
      }
      // A spreadsheet writes the rows below its data that were ever touched as a line of
      // commas; taken as they are, they would be blank records in every report.
      if (empty_) {
        Add({line_, "",
             "every cell is empty: the record is a blank one (delete the line if it "
             "is no record)",
             true});
      }
    }
    if (existing_ + count_ == limit_ + 1) {
      std::string why = "record " + std::to_string(count_) + " of the file, but " +
                        std::string(fileName_) + " holds at most " + std::to_string(limit_) +
                        (limit_ == 1 ? " record" : " records");
      if (existing_ > 0) {
        why += ", and " + std::to_string(existing_) + (existing_ == 1 ? " is" : " are") +
               " there already";
      }
      // Told before what the record's cells said.
      ++errors_;
      problems_.insert(problems_.begin() + static_cast<std::ptrdiff_t>(problemsBefore_),
                       {line_, "", why});
    }
  }

  void Fault(const CsvFault& fault) override {
    if (!headerSeen_) headerFault_ = true;
    Forget();
    ++faults_;
    Add({fault.line, "", fault.text});
  }

  // The header is read, and there is nothing to tell so far: no fault, no value that is
  // wrong or was changed, no record past what the file may hold.
  bool Clean() const { return headerSeen_ && !headerFault_ && problems_.empty(); }
  long Count() const { return count_; }
  std::string_view Records() const { return records_; }
  std::size_t RecordBytes() const { return blank_.size(); }

  ImportedRecords Done() {
    if (!headerSeen_ && !headerFault_) {
      Add({0, "", "the file is empty (its first line names the columns, as export writes them)"});
    } else if (count_ == 0 && faults_ == 0) {
      Add({0, "", "no records after the header line"});
    }
    if (errors_ > 0) records_.clear();
    const long kept = blank_.empty() ? 0 : static_cast<long>(records_.size() / blank_.size());
    return {std::move(records_), kept, std::move(problems_), errors_};
  }

 private:
  void Put(int field, std::string_view cell) {
    const auto f = static_cast<std::size_t>(field);
    char* stored = record_->data() + recordAt_ + dictionary_.offsets[f];
    ValueProblem problem = PutValue(slots_[f], cell, options_.truncate, iconv_, stored);
    if (problem.error.empty() && problem.warning.empty()) return;
    const std::string column = iconv_.ToUtf8(ColumnName(dictionary_, field));
    if (!problem.error.empty()) {
      Add({line_, column, std::move(problem.error)});
    } else {
      Add({line_, column, std::move(problem.warning), true});
    }
  }

  void Reserve(long lines) {
    records_.reserve(static_cast<std::size_t>(std::min(lines, limit_)) * blank_.size());
  }

  // What the cells of the record being read said.
  void Forget() {
    problems_.resize(problemsBefore_);
    errors_ = errorsBefore_;
  }

  void Add(CsvProblem problem) {
    if (!problem.warning) ++errors_;
    problems_.push_back(std::move(problem));
  }

  const FileDictionary& dictionary_;
  std::string_view fileName_;
  long limit_;
  long existing_;
  const ImportOptions& options_;
  Cp437Iconv& iconv_;
  const std::string blank_;
  std::vector<FieldSlot> slots_;  // by field

  bool headerSeen_ = false;
  bool headerFault_ = false;
  std::vector<std::string> header_;
  std::vector<int> plan_;
  int nameField_ = -1;
  long count_ = 0;
  int faults_ = 0;

  // The record being read.
  int line_ = 0;
  std::size_t cell_ = 0;  // its cells so far
  std::size_t problemsBefore_ = 0;
  int errorsBefore_ = 0;
  std::string first_, last_;       // FIRST NAME and LAST NAME
  bool empty_ = true;              // no cell so far holds more than blanks
  std::string* record_ = nullptr;  // records_, or scratch_ once none is kept
  std::size_t recordAt_ = 0;
  std::string scratch_;

  std::string records_;
  std::vector<CsvProblem> problems_;
  int errors_ = 0;
};

// The separator a header that holds no comma is cut by instead, or nullopt: a spreadsheet
// set to a language whose decimal mark is the comma saves "CSV" with semicolons, and some
// registration systems export with tabs. Read with commas, such a header is one column
// named by the whole line and every quoted cell a fault, which says nothing of the cause.
std::optional<std::string_view> OtherSeparator(std::string_view csv) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (csv.starts_with(kBom)) csv.remove_prefix(kBom.size());
  const std::string_view header = csv.substr(0, csv.find_first_of("\r\n"));
  if (header.find(',') != std::string_view::npos) return std::nullopt;
  if (header.find(';') != std::string_view::npos) return "semicolons";
  if (header.find('\t') != std::string_view::npos) return "tabs";
  return std::nullopt;
}

long CountLines(std::string_view text) {
  return 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
}

// Where records end for certain in a file that has no quote out of place: past an LF
// outside quotes. Every quote of such a file opens, doubles or closes a quoted cell, so an
// LF after an even number of them is outside every cell.
class RecordEnds {
 public:
  explicit RecordEnds(std::string_view text) : text_(text) {}

  // The first such end past `at` (npos when there is none), asked for in the file's order.
  std::size_t After(std::size_t at) {
    at = std::max(at, counted_);
    for (;;) {
      const void* lf = std::memchr(text_.data() + at, '\n', text_.size() - at);
      if (!lf) return std::string_view::npos;
      const auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - text_.data()) + 1;
      quotes_ += static_cast<std::size_t>(
          std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_),
                     text_.begin() + static_cast<std::ptrdiff_t>(end), '"'));
      counted_ = end;
      if (quotes_ % 2 == 0) return end;
      at = end;
    }
  }

 private:
  std::string_view text_;
  std::size_t counted_ = 0;  // the quotes before here are counted
  std::size_t quotes_ = 0;
};

// How many readers a file of `size` bytes is read by at once: one for each quarter of a
// megabyte, no more than the processors, and eight at most, past which the writing of the
// files is all that is left to wait for.
int ReadersFor(std::size_t size) {
  constexpr std::size_t kBytesEach = 256 * 1024;
  const auto processors = static_cast<std::size_t>(std::thread::hardware_concurrency());
  return static_cast<int>(std::min({size / kBytesEach, processors, std::size_t{8}}));
}

// The records read by `readers` readers at once, each on a part of the file after its first
// record, or nullopt when there is anything to tell: the file is then read again in one
// piece and in order, which words every problem with its line and counts the records as
// the file does. The reader is strict, so a quote out of place is a fault; in a file read
// without one, a part starts where a reading in order starts a record, and so its records
// are the ones that reading finds.
std::optional<ImportedRecords> ImportInParts(std::string_view csv, const FileDictionary& dictionary,
                                             int file, long limit, long existing,
                                             const ImportOptions& options, Cp437Iconv& iconv,
                                             long lines, int readers) {
  RecordEnds ends(csv);
  const std::size_t headEnd = ends.After(0);
  if (headEnd == std::string_view::npos || headEnd == csv.size()) return std::nullopt;
  const std::string_view headText = csv.substr(0, headEnd);
  Importer head(dictionary, file, limit, existing, options, iconv, CountLines(headText));
  ReadCsv(headText, head);
  if (!head.Clean()) return std::nullopt;

  std::vector<std::size_t> cuts{headEnd};
  const std::size_t step = (csv.size() - headEnd) / static_cast<std::size_t>(readers);
  for (int i = 1; i < readers; ++i) {
    const std::size_t cut = ends.After(headEnd + step * static_cast<std::size_t>(i));
    if (cut == std::string_view::npos || cut == csv.size()) break;
    cuts.push_back(cut);
  }
  cuts.push_back(csv.size());

  struct Part {
    std::optional<Cp437Iconv> iconv;
    std::optional<Importer> importer;
    std::exception_ptr failure;
  };
  std::vector<Part> parts(cuts.size() - 1);
  // Room for a record on every line, which is all there are unless lines also end in a
  // lone CR.
  const std::size_t room = static_cast<std::size_t>(std::min(lines, limit)) * head.RecordBytes();
  std::string records;
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      threads.emplace_back([&, i] {
        Part& part = parts[i];
        try {
          const std::string_view text = csv.substr(cuts[i], cuts[i + 1] - cuts[i]);
          part.iconv.emplace();
          part.importer.emplace(head, *part.iconv, CountLines(text));
          ReadCsvRecords(text, *part.importer);
        } catch (...) {
          part.failure = std::current_exception();
        }
      });
    }
    // Meanwhile the memory the records go to is made, rather than while they are copied in.
    records.resize(room);
  }
  long count = head.Count();
  for (Part& part : parts) {
    if (part.failure) std::rethrow_exception(part.failure);
    if (!part.importer->Clean()) return std::nullopt;
    count += part.importer->Count();
  }
  if (count == 0 || existing + count > limit) return std::nullopt;
  records.resize(static_cast<std::size_t>(count) * head.RecordBytes());
  std::size_t at = 0;
  const auto put = [&](std::string_view bytes) {
    std::memcpy(records.data() + at, bytes.data(), bytes.size());
    at += bytes.size();
  };
  put(head.Records());
  for (Part& part : parts) {
    put(part.importer->Records());
    part.importer.reset();
  }
  return ImportedRecords{std::move(records), count, {}, 0};
}

}  // namespace

ImportedRecords ImportRecords(std::string_view csv, const FileDictionary& dictionary, int file,
                              long limit, long existing, const ImportOptions& options,
                              Cp437Iconv& iconv) {
  // Cells are cut from the file as bytes; a file that is not UTF-8 is one problem, not one
  // for every accent in it.
  if (const std::size_t bad = FindBadUtf8(csv); bad != std::string_view::npos) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(csv[bad]));
    return {{},
            0,
            {{LineAt(csv, bad), "",
              std::string("the file is not UTF-8 text (byte ") + byte +
                  "); save it as CSV with the UTF-8 character set"}},
            1};
  }
  if (const std::optional<std::string_view> separator = OtherSeparator(csv)) {
    return {{},
            0,
            {{1, "",
              "the cells are separated by " + std::string(*separator) +
                  ", not commas; save the file again as CSV with the comma as the field "
                  "delimiter (and the point as the decimal mark)"}},
            1};
  }
  // Room for every line as a record: no record is copied as the data grows.
  const long lines = CountLines(csv);
  const int readers = options.readers > 0 ? options.readers : ReadersFor(csv.size());
  if (readers > 1) {
    std::optional<ImportedRecords> read =
        ImportInParts(csv, dictionary, file, limit, existing, options, iconv, lines, readers);
    if (read) return std::move(*read);
  }
  Importer importer(dictionary, file, limit, existing, options, iconv, lines);
  ReadCsv(csv, importer);
  return importer.Done();
}

}  // namespace vevuz1
