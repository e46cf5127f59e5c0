#include "league/import_records.h"

#include <algorithm>
#include <cstdio>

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

class Importer {
 public:
  Importer(const FileDictionary& dictionary, std::string_view fileName, long limit, long existing,
           const ImportOptions& options, Cp437Iconv& iconv)
      : dictionary_(dictionary),
        fileName_(fileName),
        limit_(limit),
        existing_(existing),
        options_(options),
        iconv_(iconv),
        blank_(EncodeRecord(dictionary, {})) {}

  void Record(const CsvRecord& record) {
    // Without its header a record cannot be read by column.
    if (headerFault_) return;
    if (!headerSeen_) {
      headerSeen_ = true;
      header_ = record.cells;
      ColumnPlan plan =
          PlanColumns(header_, dictionary_, fileName_, options_.ignoreUnknown, iconv_);
      plan_ = std::move(plan.columns);
      nameField_ = plan.nameField;
      for (CsvProblem& problem : plan.problems) Add(std::move(problem));
      return;
    }
    ++count_;
    if (existing_ + count_ == limit_ + 1) {
      std::string why = "record " + std::to_string(count_) + " of the file, but " +
                        std::string(fileName_) + " holds at most " + std::to_string(limit_) +
                        (limit_ == 1 ? " record" : " records");
      if (existing_ > 0) {
        why += ", and " + std::to_string(existing_) + (existing_ == 1 ? " is" : " are") +
               " there already";
      }
      Add({record.line, "", why});
    }
    if (record.cells.size() != header_.size()) {
      Add({record.line, "",
           Cells(record.cells.size()) + ", but the header has " + Cells(header_.size())});
      return;
    }
    bytes_ = blank_;
    std::string& bytes = bytes_;
    std::string_view first, last;
    for (std::size_t c = 0; c < record.cells.size(); ++c) {
      const int target = plan_[c];
      if (target == kFirstName) first = TrimBlanks(record.cells[c]);
      if (target == kLastName) last = TrimBlanks(record.cells[c]);
      if (target >= 0) Put(bytes, target, record.cells[c], record.line);
    }
    if (nameField_ >= 0) {
      std::string name(last);
      if (!first.empty()) name += (last.empty() ? "" : ", ") + std::string(first);
      Put(bytes, nameField_, name, record.line);
    }
    if (errors_ == 0) records_ += bytes;
  }

  void Fault(const CsvFault& fault) {
    if (!headerSeen_) headerFault_ = true;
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
  void Put(std::string& bytes, int field, std::string_view cell, int line) {
    const auto f = static_cast<std::size_t>(field);
    char* stored = bytes.data() + dictionary_.offsets[f];
    ValueProblem problem = PutValue(dictionary_.fields[f], cell, options_.truncate, iconv_, stored);
    if (problem.error.empty() && problem.warning.empty()) return;
    const std::string column = iconv_.ToUtf8(ColumnName(dictionary_, field));
    if (!problem.error.empty()) {
      Add({line, column, std::move(problem.error)});
    } else {
      Add({line, column, std::move(problem.warning), true});
    }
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

  bool headerSeen_ = false;
  bool headerFault_ = false;
  std::vector<std::string> header_;
  std::vector<int> plan_;
  int nameField_ = -1;
  long count_ = 0;
  std::string bytes_;  // the record being filled
  int faults_ = 0;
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
  Importer importer(dictionary, fileName, limit, existing, options, iconv);
  ReadCsv(
      csv, [&](const CsvRecord& record) { importer.Record(record); },
      [&](const CsvFault& fault) { importer.Fault(fault); });
  return importer.Done();
}

}  // namespace vevuz1
