// The CSV import's reader on any bytes: the CSV records (libcsv), the header, every cell's
// conversion by its field's type, and the listing of what is wrong. Nothing is written.
//
// Layout: byte 0 the file (players, adults, sponsors, charter), byte 1 the options (bit 0
// --truncate, bit 1 --ignore-unknown), the rest the CSV file.
//
// Invariants: every problem is one line once worded, and names a line the file has; the
// error count is the problems that are not warnings; records come back only without
// errors, whole, at least one and no more than the file may hold; the file read in parts
// at once gives the same records and problems; and records that came in go out by export
// (all fields) and come in again as the same bytes.

#include <algorithm>
#include <string>

#include "fuzz_support.h"
#include "league/cp437_iconv.h"
#include "league/export_csv.h"
#include "league/import_records.h"
#include "league/league_folder.h"

namespace vevuz1::fuzz {
namespace {

constexpr int kFiles[] = {kPlayer, kAdults, kSponsors, kCharter};

int LinesOf(std::string_view text) {
  int lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
      ++lines;
  }
  return lines;
}

}  // namespace
}  // namespace vevuz1::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vevuz1;
  using namespace vevuz1::fuzz;
  static const Dictionary dictionary = BuiltInDictionary();
  static Cp437Iconv iconv;
  Bytes in(data, size);
  const int file = kFiles[in.Byte() % 4];
  const std::uint8_t flags = in.Byte();
  const ImportOptions options{(flags & 1) != 0, (flags & 2) != 0};
  const std::string csv = in.Rest();
  const FileDictionary& dict = dictionary.files[static_cast<std::size_t>(file)];

  const ImportedRecords got = ImportRecords(csv, dict, file, RecordLimit(file), 0, options, iconv);
  ImportOptions inParts = options;
  inParts.readers = 3;
  const ImportedRecords parted =
      ImportRecords(csv, dict, file, RecordLimit(file), 0, inParts, iconv);
  Require(parted.records == got.records && parted.count == got.count &&
              parted.errors == got.errors && parted.problems.size() == got.problems.size(),
          "read in parts, the file gives other records or problems");
  for (std::size_t i = 0; i < got.problems.size(); ++i) {
    Require(parted.problems[i].line == got.problems[i].line &&
                parted.problems[i].text == got.problems[i].text,
            "read in parts, a problem is told otherwise");
  }
  const int lines = LinesOf(csv);
  int errors = 0;
  for (const CsvProblem& problem : got.problems) {
    errors += !problem.warning;
    Require(problem.line >= 0 && problem.line <= lines, "a problem names a line not there");
    const std::string worded = FormatProblem("f.csv", problem);
    Require(std::none_of(worded.begin(), worded.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
            "a problem is not one line of text: " + worded);
  }
  Require(errors == got.errors, "the error count is not the errors listed");
  if (got.errors > 0) {
    Require(got.records.empty() && got.count == 0, "records came back with errors");
    return 0;
  }
  const auto length = static_cast<std::size_t>(dict.recordLength);
  Require(got.count >= 1 && got.count <= RecordLimit(file), "a count no file holds");
  Require(got.records.size() == static_cast<std::size_t>(got.count) * length,
          "the records are not whole");

  const std::string back = ExportCsv(dict, got.records, {true, false}, iconv);
  const ImportedRecords again =
      ImportRecords(back, dict, file, RecordLimit(file), 0, ImportOptions{}, iconv);
  Require(again.errors == 0,
          "an export does not import: " + (again.problems.empty() ? "" : again.problems[0].text));
  Require(again.records == got.records, "export then import changed the records");
  return 0;
}
