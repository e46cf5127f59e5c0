#pragma once
// The field dictionary of the ten data files: per field its type code, width, blank-form
// width and number picture, and from them the byte layout of a record.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vevuz1 {

inline constexpr int kFileCount = 10;
inline constexpr int kCharter = 0, kLeague = 1, kTeams = 2, kAdults = 3, kPlayer = 4,
                     kSponsors = 5, kFields = 6, kUmpires = 7, kScheduls = 8, kSchedata = 9;

// "CHARTER", "LEAGUE", ... by file number.
const char* DataFileName(int file);

struct FieldDef {
  std::string name = "RESERVED";
  int type = 1;         // 1 text, 2 name, 3 date, 4-6 double, 7-8 integer, 9 date
  int width = 2;        // fieldWidth: characters, and the width of the field in an index entry
  int formWidth = 2;    // underscores on a blank form
  std::string picture;  // numberFormat, empty for text
};

// Bytes a field takes in a record: text its width, dates 3, doubles 8, anything else 2.
int StoredWidth(const FieldDef& field);

struct FileDictionary {
  int lastField = 0;
  std::vector<FieldDef> fields;  // 0 .. lastField
  int entryLength = 0;           // index entry length of the file
  // Derived by Layout(): byte offset of every field in a record, and the record length.
  std::vector<int> offsets;
  int recordLength = 0;

  void Layout();
};

struct Dictionary {
  std::array<FileDictionary, kFileCount> files;
};

// The league dictionary of the suite's conventions, laid out.
Dictionary BuiltInDictionary();

}  // namespace vevuz1
