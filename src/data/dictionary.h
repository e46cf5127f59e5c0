#pragma once
// The field dictionary of the ten data files: per field its type code, width, blank-form
// width and number picture, and from them the byte layout of a record.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vevuz1 {

inline constexpr int kFileCount = 10;
inline constexpr int kCharter = 0, kLeague = 1, kTeams = 2, kAdults = 3, kPlayer = 4, kSponsors = 5,
                     kFields = 6, kUmpires = 7, kScheduls = 8, kSchedata = 9;

// "CHARTER", "LEAGUE", ... by file number.
const char* DataFileName(int file);

struct FieldDef {
  std::string name = "RESERVED";
  int type = 1;         // 1 text, 2 name, 3 date, 4-6 double, 7-8 integer, 9 date
  int width = 2;        // fieldWidth: characters, and the width of the field in an index entry
  int formWidth = 2;    // underscores on a blank form
  std::string picture;  // numberFormat, empty for text

  bool operator==(const FieldDef&) const = default;
};

// How a type code is kept in a record and which field values a read sets.
enum class Storage { kText, kDate, kDouble, kInteger };
// 1 and 2 text; 3 and 9 dates; 4 to 6 doubles; 7, 8 and every other code integers.
Storage StorageOf(int type);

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
  bool operator==(const FileDictionary&) const = default;
};

struct Dictionary {
  std::array<FileDictionary, kFileCount> files;

  bool operator==(const Dictionary&) const = default;
};

// The league dictionary of the suite's conventions, laid out.
Dictionary BuiltInDictionary();

// A dictionary file (TOML, docs/suite-files.md): the built-in dictionary with every file
// table of the file put in place of that file's entry, laid out. Throws ContextError
// naming the file and line of what is wrong.
Dictionary LoadDictionaryFile(const std::string& path);

}  // namespace vevuz1
