#pragma once
// The columns of a file's CSV form: which field each column holds, by the dictionary's
// field names.

#include <string>
#include <string_view>
#include <vector>

#include "data/dictionary.h"
#include "league/cp437_iconv.h"
#include "league/csv_problem.h"

namespace vevuz1 {

// A field's column name: its dictionary name, or "FIELD 26" for a reserved field (named
// RESERVED), for one without a name, and for a name another field of the file also has.
std::string ColumnName(const FileDictionary& dictionary, int field);

// The fields of an export, in field order: all of them with allFields, else all but the
// reserved ones.
std::vector<int> ExportFields(const FileDictionary& dictionary, bool allFields);

// What a column of an imported file holds.
inline constexpr int kLeftOut = -1;    // a column no field takes (--ignore-unknown)
inline constexpr int kFirstName = -2;  // FIRST NAME, for NAME as "LAST, FIRST"
inline constexpr int kLastName = -3;   // LAST NAME, likewise

struct ColumnPlan {
  std::vector<int> columns;          // per column: a field number or one of the values above
  int nameField = -1;                // the field FIRST NAME and LAST NAME make, or -1
  std::vector<CsvProblem> problems;  // of line 1, the header
};

// Maps a header to fields. A column names a field by its column name or its dictionary name,
// with case, blanks and underscores ignored ("Birth_Date" is BIRTH DATE); FIRST NAME and
// LAST NAME together make NAME when the file has no field of their own names. A column
// no field takes is an error naming it, or with ignoreUnknown a warning; so is a field two
// columns give. `fileName` names the data file in the messages ("PLAYER").
ColumnPlan PlanColumns(const std::vector<std::string>& header, const FileDictionary& dictionary,
                       std::string_view fileName, bool ignoreUnknown, Cp437Iconv& iconv);

}  // namespace vevuz1
