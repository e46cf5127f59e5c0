#include "league/import_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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
  Importer(const FileDictionary& dictionary, std::string_view fileName, long limit, long existing,
           const ImportOptions& options, Cp437Iconv& iconv, long lines)
      : dictionary_(dictionary),
        fileName_(fileName),
        limit_(limit),
        existing_(existing),
        options_(options),
        iconv_(iconv),
        blank_(EncodeRecord(dictionary, {})) {
    for (const FieldDef& field : dictionary.fields) slots_.push_back(SlotOf(field));
    records_.reserve(static_cast<std::size_t>(std::min(lines, limit)) * blank_.size());
  }

  void Start(int line) override {
    line_ = line;
    cell_ = 0;
    problemsBefore_ = problems_.size();
    errorsBefore_ = errors_;
    first_.clear();
    last_.clear();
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
    } else if (nameField_ >= 0) {
      std::string name = last_;
      if (!first_.empty()) name += (last_.empty() ? "" : ", ") + first_;
      Put(nameField_, name);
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
  std::string* record_ = nullptr;  // records_, or scratch_ once none is kept
  std::size_t recordAt_ = 0;
  std::string scratch_;

  std::string records_;
  std::vector<CsvProblem> problems_;
  int errors_ = 0;
};

}  // namespace

ImportedRecords ImportRecords(std::string_view csv, const FileDictionary& dictionary,
                              std::string_view fileName, long limit, long existing,
                              const ImportOptions& options, Cp437Iconv& iconv) {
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
  // Room for every line as a record, found fast: no record is copied as the data grows.
  long lines = 1;
  for (const char* at = csv.data();
       (at = static_cast<const char*>(std::memchr(at, '\n', csv.data() + csv.size() - at))); ++at) {
    ++lines;
  }
  Importer importer(dictionary, fileName, limit, existing, options, iconv, lines);
  ReadCsv(csv, importer);
  return importer.Done();
}

}  // namespace vevuz1
