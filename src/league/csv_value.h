#pragma once
// A field's value as a CSV cell and back, by the field's type (data/dictionary.h):
//   text      its characters without the trailing blanks;
//   date      YYYY-MM-DD, empty for no date; a stored date that is no calendar date is
//             written as its numbers (2000-00-00) and read back to the same bytes;
//   double    the shortest decimal that reads back to the same double;
//   integer   a whole number.
// On the way in, dates may also be MM/DD/YYYY, numbers may have thousands separators, and
// doubles (the amounts) a $ sign: $1,234.50.

#include <array>
#include <string>
#include <string_view>

#include "data/dictionary.h"
#include "data/record_codec.h"
#include "league/cp437_iconv.h"

namespace vevuz1 {

// The cell for a field's stored bytes (StoredWidth of them), in code page 437: numbers and
// dates are ASCII, texts the stored characters.
std::string ExportValue(const FieldDef& field, std::string_view stored);
// The same without a copy: a view of `stored` (a text) or of `scratch` (anything else).
using ExportScratch = std::array<char, 32>;
std::string_view ExportValue(const FieldDef& field, std::string_view stored,
                             ExportScratch& scratch);

struct ImportedValue {
  std::string stored;   // the field's bytes, StoredWidth of them; empty when error is set
  std::string error;    // what is wrong with the cell, naming the cell
  std::string warning;  // a text cut to its field (with truncate)
};

// The stored bytes for a cell of UTF-8 text. A text wider than its field is an error, or
// with `truncate` cut to the field and a warning.
ImportedValue ImportValue(const FieldDef& field, std::string_view cell, bool truncate,
                          Cp437Iconv& iconv);

struct ValueProblem {
  std::string error;    // what is wrong with the cell, naming the cell; empty when nothing
  std::string warning;  // a text cut to its field (with truncate)
};

// What a field's cells are read as, worked out once for a whole column.
struct FieldSlot {
  const FieldDef* def = nullptr;
  Storage storage = Storage::kText;
  bool money = false;         // a double shown with a $ picture: an amount
  bool rightAligned = false;  // a text stored right-aligned (kRightAlignedTexts)
};
// `rightAligned`: the field is one of kRightAlignedTexts (data/field_numbers.h); its text
// is stored without the blanks around it, right-aligned in the field.
FieldSlot SlotOf(const FieldDef& field, bool rightAligned = false);

// As ImportValue, writing the stored bytes (StoredWidth of them) straight into a record at
// `stored`; on an error they are left as they were.
ValueProblem PutValue(const FieldSlot& slot, std::string_view cell, bool truncate,
                      Cp437Iconv& iconv, char* stored);

// The readers of dates and numbers, as ImportValue uses them; `error` is empty on success.
struct ParsedDate {
  RecordDate date;  // all zero for an empty cell
  std::string error;
};
ParsedDate ParseCsvDate(std::string_view cell);

struct ParsedNumber {
  double value = 0;  // 0 for an empty cell
  std::string error;
};
// `whole`: the number must be a 16-bit whole number. `money`: the field holds an amount, so
// a failure says how an amount is written.
ParsedNumber ParseCsvNumber(std::string_view cell, bool whole, bool money);

}  // namespace vevuz1
