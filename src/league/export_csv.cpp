#include "league/export_csv.h"

#include <vector>

#include "league/csv_columns.h"
#include "league/csv_value.h"
#include "league/write_csv.h"

namespace vevuz1 {

std::string ExportCsv(const FileDictionary& dictionary, std::string_view data,
                      const ExportOptions& options, Cp437Iconv& iconv) {
  const std::vector<int> fields = ExportFields(dictionary, options.allFields);
  const auto length = static_cast<std::size_t>(dictionary.recordLength);
  const std::size_t records = length == 0 ? 0 : data.size() / length;

  // Written in code page 437 and converted once: the commas, quotes and line ends are
  // ASCII, the same bytes in both.
  std::string cp437;
  cp437.reserve(records * length + 1024);
  std::vector<std::string> cells;
  cells.reserve(fields.size());
  for (int f : fields) cells.push_back(ColumnName(dictionary, f));
  AppendCsvRecord(cp437, cells);
  for (std::size_t r = 0; r < records; ++r) {
    const std::string_view record = data.substr(r * length, length);
    cells.clear();
    for (int f : fields) {
      const auto i = static_cast<std::size_t>(f);
      const FieldDef& def = dictionary.fields[i];
      cells.push_back(
          ExportValue(def, record.substr(static_cast<std::size_t>(dictionary.offsets[i]),
                                         static_cast<std::size_t>(StoredWidth(def)))));
    }
    AppendCsvRecord(cp437, cells);
  }
  std::string out = options.byteOrderMark ? "\xEF\xBB\xBF" : "";
  return out + iconv.ToUtf8(cp437);
}

}  // namespace vevuz1
