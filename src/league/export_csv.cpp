/*
 * Turns the raw bytes of a data file into one CSV text in memory. It first works out, for the
 * chosen fields, where each one sits in a record, then walks the records in stored order and
 * appends one cell per field. The text is built in code page 437 throughout and goes through iconv
 * a single time at the end, so a cell's stored characters need no conversion of their own.
 */
#include "league/export_csv.h"

#include <vector>

#include "league/csv_columns.h"
#include "league/csv_value.h"
#include "league/write_csv.h"

namespace vevuz1 {

// The header is written even when there are no records, so an empty data file still gives a CSV
// with its column names.
std::string ExportCsv(const FileDictionary& dictionary, std::string_view data,
                      const ExportOptions& options, Cp437Iconv& iconv) {
  const std::vector<int> fields = ExportFields(dictionary, options.allFields);
  const auto length = static_cast<std::size_t>(dictionary.recordLength);
  // A record length of zero gives no records instead of a division by zero. The division drops a
  // part record: 250 bytes at length 100 are 2 records, and the last 50 bytes are not read.
  const std::size_t records = length == 0 ? 0 : data.size() / length;
  // Where one column's bytes lie in a record, worked out once so that the record loop only slices.
  // The def pointer refers into the caller's dictionary, which must stay unchanged while the
  // export runs.
  struct Cut {
    const FieldDef* def;
    std::size_t offset;
    std::size_t width;
  };
  std::vector<Cut> cuts;
  std::vector<std::string> header;
  for (int f : fields) {
    const auto i = static_cast<std::size_t>(f);
    const FieldDef& def = dictionary.fields[i];
    cuts.push_back({&def, static_cast<std::size_t>(dictionary.offsets[i]),
                    static_cast<std::size_t>(StoredWidth(def))});
    header.push_back(ColumnName(dictionary, f));
  }

  // Written in code page 437 and converted once: the commas, quotes and line ends are
  // ASCII, the same bytes in both.
  std::string cp437;
  // Only an estimate to save reallocations: trimmed texts take less than their fields, while
  // separators and quoting add bytes. The string grows if it falls short.
  cp437.reserve(records * length + 1024);
  AppendCsvRecord(cp437, header);
  // One buffer serves every cell. The view that ExportValue returns may point into it and lasts
  // only until the next call, so each cell is appended before the next one is made.
  ExportScratch scratch;
  for (std::size_t r = 0; r < records; ++r) {
    const std::string_view record = data.substr(r * length, length);
    for (std::size_t c = 0; c < cuts.size(); ++c) {
      if (c > 0) cp437 += ',';
      const Cut& cut = cuts[c];
      // The last argument tells AppendCsvCell that this cell is the whole record: with one column
      // and an empty value, nothing else would stand before the line end.
      AppendCsvCell(cp437, ExportValue(*cut.def, record.substr(cut.offset, cut.width), scratch),
                    cuts.size() == 1);
    }
    cp437 += "\r\n";
  }
  std::string out = iconv.ToUtf8(std::move(cp437));
  // The mark is added after the conversion because these three bytes are already UTF-8; put in
  // front of the code page 437 text, they would be converted as three separate characters.
  if (options.byteOrderMark) out.insert(0, "\xEF\xBB\xBF");
  return out;
}

}  // namespace vevuz1
