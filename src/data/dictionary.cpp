/*
 * Describes how the records of the ten data files are laid out: which fields each has, how they
 * are stored and at which offset each begins. The built-in layouts are assembled with a small
 * builder, and a dictionary file in TOML can replace the layout of single files. Both ways end in
 * Layout, which derives the offsets and the record length from the stored widths. That step has to
 * follow the last change to a type or width, because DataFiles checks file sizes and cuts records
 * by its results.
 */
#include "data/dictionary.h"

#include <set>
#include <string_view>

#include "data/checked_toml.h"
#include "data/suite_context.h"

namespace vevuz1 {
namespace {

// The position in this list is the file number, and kEntryLengths below follows the same order.
// The names serve both as file names on disk and as the table names of a dictionary file.
constexpr std::array<const char*, kFileCount> kFileNames = {
    "CHARTER",  "LEAGUE", "TEAMS",   "ADULTS",   "PLAYER",
    "SPONSORS", "FIELDS", "UMPIRES", "SCHEDULS", "SCHEDATA"};

// Index entry lengths as the suite's other programs write the index files.
constexpr std::array<int, kFileCount> kEntryLengths = {32, 20, 62, 69, 52, 66, 46, 41, 51, 54};

// Records may not outgrow what a 16-bit record length can say.
constexpr int kMaxRecordLength = 32767;
// The tagging window shows an entry and its frame within the 80 columns.
constexpr int kMaxEntryLength = 76;
// Bounds the field list at 1000 entries before ReadFile allocates it from a number the user wrote.
constexpr int kMaxLastField = 999;

// Builds one file's dictionary; fields left out stay reserved text 2/2.
class FileBuilder {
 public:
  // All fields exist from the start, so Field may be called in any order and numbers that are
  // skipped still take up room in the record.
  FileBuilder(int lastField, int entryLength) {
    file_.lastField = lastField;
    file_.entryLength = entryLength;
    file_.fields.resize(static_cast<std::size_t>(lastField) + 1);
  }
  // The number must lie from 0 to lastField; it is not checked here. A second call for the same
  // number replaces the first definition.
  FileBuilder& Field(int number, std::string name, int type, int width, int form,
                     std::string picture = "") {
    file_.fields[static_cast<std::size_t>(number)] =
        FieldDef{std::move(name), type, width, form, std::move(picture)};
    return *this;
  }
  // Text fields whose blank-form width equals their width.
  FileBuilder& Text(int number, std::string name, int width) {
    return Field(number, std::move(name), 1, width, width);
  }
  // A date takes 3 bytes in the record and 8 columns on a form. Types 3 and 9 are the two that
  // StorageOf treats as dates.
  FileBuilder& Date(int number, std::string name, int type = 3) {
    return Field(number, std::move(name), type, 3, 8);
  }
  // Has to be the last call: the offsets are worked out here, and a field set afterwards would not
  // be reflected in them.
  FileDictionary Done() {
    file_.Layout();
    return file_;
  }

 private:
  FileDictionary file_;
};

// Fields 26 to 48 are left undefined, yet they matter: 23 reserved texts of 2 bytes hold 46 bytes,
// so field 49 starts at offset 294 instead of 248. Dropping them would shift everything behind.
// The whole record comes to 376 bytes.
FileDictionary Player() {
  FileBuilder b(69, kEntryLengths[kPlayer]);
  b.Field(0, "NAME", 2, 25, 25)
      .Text(1, "STREET", 26)
      .Text(2, "CITY STATE", 20)
      .Text(3, "ZIP", 5)
      .Text(4, "PHONE", 8)
      .Date(5, "BIRTH DATE")
      .Text(6, "AGE", 2)
      .Text(7, "SHIRT SIZE", 4)
      .Text(8, "PANT SIZE", 4)
      .Text(9, "SHIRT NO", 3)
      .Text(10, "PARENT", 25)
      .Text(11, "INSURANCE", 20)
      .Text(12, "BIRTH CERT", 1)
      .Field(13, "DUES PAID", 4, 8, 7, "$###.##")
      .Text(14, "YEARS", 2)
      .Text(15, "ALL STAR", 1)
      .Text(16, "THROWS", 1)
      .Text(17, "BATS", 1)
      .Text(18, "STATUS", 1)
      .Text(19, "NOTE", 26)
      .Text(20, "SCHOOL", 8)
      .Text(21, "LEAGUE", 8)
      .Text(22, "TEAM", 10)
      .Text(23, "EMERGENCY CONTACT", 25)
      .Text(24, "EMERGENCY PHONE", 8)
      .Date(25, "REGISTERED ON", 9);
  constexpr std::array<const char*, 8> kCounts = {"1B", "2B", "3B", "HR", "RBI", "SB", "ERR", "AB"};
  // Fills fields 49 to 56 in list order, so "HR" at index 3 becomes field 52. Each is a two-byte
  // integer shown in three columns.
  for (int i = 0; i < 8; ++i) b.Field(49 + i, kCounts[static_cast<std::size_t>(i)], 7, 2, 3, "###");
  b.Field(57, "HITS", 8, 2, 3, "###")
      .Field(58, "BAVG", 5, 8, 4, " .###")
      .Field(59, "INN", 5, 8, 5, "###.#")
      .Field(60, "BB", 7, 2, 3, "###")
      .Field(61, "SO", 7, 2, 3, "###")
      .Field(62, "EARNED RUNS", 8, 2, 3, "###")
      .Field(63, "ERA", 6, 8, 6, "##.###")
      .Field(64, "WINS", 7, 2, 3, "###")
      .Field(65, "LOSSES", 7, 2, 3, "###")
      .Text(66, "PAID BY", 12)
      .Field(67, "FUND RAISER", 4, 8, 7, "$###.##")
      .Field(68, "RESERVED", 7, 2, 3, "###")
      .Field(69, "DUES OWED", 4, 8, 7, "$###.##");
  return b.Done();
}

// The records are 253 bytes long. YEARS is the one field that is not text: it is stored as a
// two-byte integer, though its form width is 3.
FileDictionary Adults() {
  return FileBuilder(17, kEntryLengths[kAdults])
      .Field(0, "NAME", 2, 25, 25)
      .Text(1, "STREET", 26)
      .Text(2, "CITY STATE", 20)
      .Text(3, "ZIP", 5)
      .Text(4, "STATUS", 1)
      .Text(5, "PHONE", 8)
      .Text(6, "PHONE 2", 8)
      .Text(7, "JOB", 18)
      .Text(8, "LEAGUE", 8)
      .Text(9, "TEAM", 10)
      .Text(10, "POSITION", 10)
      .Text(11, "CERTIFY", 6)
      .Field(12, "YEARS", 7, 2, 3, "###")
      .Text(13, "NOTE 1", 30)
      .Text(14, "NOTE 2", 30)
      .Text(15, "NOTE 3", 30)
      .Text(16, "CLEARANCE", 8)
      .Text(17, "BADGE NO", 8)
      .Done();
}

// The amounts are stored as 8-byte floating values whatever their form width, which here matches
// the length of the picture: 9 for "$#,###.##", 10 for "$##,###.##". With the two 3-byte dates a
// record comes to 393 bytes.
FileDictionary Sponsors() {
  return FileBuilder(23, kEntryLengths[kSponsors])
      .Text(0, "NAME", 30)
      .Text(1, "ADDRESS 1", 26)
      .Text(2, "ADDRESS 2", 26)
      .Text(3, "CITY STATE", 20)
      .Text(4, "ZIP", 5)
      .Text(5, "ATTENTION", 25)
      .Text(6, "PHONE", 12)
      .Text(7, "CONTACT", 25)
      .Text(8, "CONTACT PHONE", 12)
      .Text(9, "REF NOTE", 30)
      .Text(10, "LEAGUE", 8)
      .Text(11, "TEAM", 10)
      .Text(12, "SIGN", 3)
      .Date(13, "INVOICED ON")
      .Field(14, "INVOICED", 4, 8, 9, "$#,###.##")
      .Text(15, "CHECK NO", 8)
      .Date(16, "PAID ON")
      .Field(17, "SIGN AMOUNT", 4, 8, 9, "$#,###.##")
      .Field(18, "TOTAL PAID", 4, 8, 10, "$##,###.##")
      .Text(19, "NOTE 1", 30)
      .Text(20, "NOTE 2", 30)
      .Text(21, "NOTE 3", 30)
      .Text(22, "NOTE 4", 30)
      .Text(23, "CATEGORY", 3)
      .Done();
}

// Text throughout, so the record length is simply the sum of the widths, 132 bytes.
// DataFiles::Open reads the first record of this file at start-up when there is one.
FileDictionary Charter() {
  return FileBuilder(7, kEntryLengths[kCharter])
      .Text(0, "NAME", 30)
      .Text(1, "STREET", 26)
      .Text(2, "CITY STATE", 20)
      .Text(3, "ZIP", 5)
      .Text(4, "PHONE", 8)
      .Text(5, "PRESIDENT", 25)
      .Text(6, "FAX", 8)
      .Text(7, "IDNO", 10)
      .Done();
}

// The files this program does not report on hold just the key fields of their index
// entries, in the order and widths of the index heading, so that an index entry is exactly
// the key texts with their ':' separators and the record number.
struct KeyField {
  const char* name;
  int width;
};

// Numbers the keys from 0 in the order given; the list must not be empty. The widths have to agree
// with the file's entry length: for LEAGUE 2+6+5+2 is 15, three separators make 18, and the 2
// bytes left of 20 are for the record number.
FileDictionary KeyFieldsOnly(int file, std::initializer_list<KeyField> keys) {
  FileBuilder b(static_cast<int>(keys.size()) - 1, kEntryLengths[static_cast<std::size_t>(file)]);
  int number = 0;
  for (const KeyField& key : keys) b.Text(number++, key.name, key.width);
  return b.Done();
}

}  // namespace

// A number outside the list gives an empty name instead of reading past the array.
const char* DataFileName(int file) {
  if (file < 0 || file >= kFileCount) return "";
  return kFileNames[static_cast<std::size_t>(file)];
}

// Any type not listed counts as an integer, including negative and unknown numbers that a
// dictionary file may give. A field of type 42 is therefore read as two bytes.
Storage StorageOf(int type) {
  switch (type) {
    case 1:
    case 2:
      return Storage::kText;
    case 3:
    case 9:
      return Storage::kDate;
    case 4:
    case 5:
    case 6:
      return Storage::kDouble;
    default:
      return Storage::kInteger;
  }
}

// The declared width counts for text alone. A date declared 8 wide still takes 3 bytes, and a
// number takes 8 or 2, so changing the width of such a field does not move the fields after it.
int StoredWidth(const FieldDef& field) {
  switch (StorageOf(field.type)) {
    case Storage::kText:
      return field.width;
    case Storage::kDate:
      return 3;
    case Storage::kDouble:
      return 8;
    case Storage::kInteger:
      break;
  }
  return 2;
}

// Starts from scratch each time, so it can be run again after a change. The resize keeps the list
// at lastField + 1 entries, which DataFiles::Open insists on. Fields follow each other without
// padding: LEAGUE with widths 2, 6, 5, 2 gets offsets 0, 2, 8, 13 and a length of 15.
void FileDictionary::Layout() {
  fields.resize(static_cast<std::size_t>(lastField) + 1);
  offsets.clear();
  offsets.reserve(fields.size());
  recordLength = 0;
  for (const FieldDef& field : fields) {
    offsets.push_back(recordLength);
    recordLength += StoredWidth(field);
  }
}

Dictionary BuiltInDictionary() {
  Dictionary d;
  d.files[kCharter] = Charter();
  d.files[kLeague] = KeyFieldsOnly(kLeague, {{"GP", 2}, {"NAME", 6}, {"AGES", 5}, {"#TEAMS", 2}});
  d.files[kTeams] = KeyFieldsOnly(
      kTeams, {{"IDNO", 4}, {"LEAGUE", 6}, {"TEAM NAME", 10}, {"SPONSOR NAME", 30}, {"COLOR", 6}});
  d.files[kAdults] = Adults();
  d.files[kPlayer] = Player();
  d.files[kSponsors] = Sponsors();
  d.files[kFields] = KeyFieldsOnly(kFields, {{"CODE", 4}, {"NAME", 30}, {"PHONE", 8}});
  d.files[kUmpires] = KeyFieldsOnly(kUmpires, {{"CODE", 4}, {"NAME", 25}, {"HPHONE", 8}});
  // Changing the type after Layout has run is harmless to the offsets here, because types 1 and 2
  // are both stored as text of the declared width.
  d.files[kUmpires].fields[1].type = 2;  // an umpire's name is a person's, "LAST, FIRST"
  d.files[kScheduls] =
      KeyFieldsOnly(kScheduls, {{"YEAR", 4}, {"LEAGUE", 8}, {"CODE", 4}, {"TITLE", 30}});
  d.files[kSchedata] = KeyFieldsOnly(kSchedata, {{"T", 1},
                                                 {"LEAGUE", 8},
                                                 {"GM#", 3},
                                                 {"DATE", 8},
                                                 {"DAY", 3},
                                                 {"TIME", 6},
                                                 {"HTM", 3},
                                                 {"VTM", 3},
                                                 {"FLD", 4},
                                                 {"UMP1", 4}});
  return d;
}

namespace {

// Keys that are left out keep the defaults of FieldDef. The number is accepted as a known key here
// but read by ReadFile, which needs it to choose the place. Name and picture are converted to code
// page 437 bytes.
FieldDef ReadField(const CheckedToml& toml, const toml::table& table, const std::string& name) {
  toml.RejectUnknown(table, name + ".", {"number", "name", "type", "width", "form", "picture"});
  FieldDef field;
  if (const toml::node* n = table.get("name")) field.name = toml.Bytes(*n, name + ".name");
  if (const toml::node* n = table.get("type")) {
    field.type = static_cast<int>(toml.Integer(*n, name + ".type", -32768, 32767));
  }
  if (const toml::node* n = table.get("width")) {
    field.width = static_cast<int>(toml.Integer(*n, name + ".width", 1, 255));
  }
  // Set after type and width are known and before "form" may override it. A date gets 8 columns,
  // any other field its declared width: a text 25 wide gets 25.
  field.formWidth = StorageOf(field.type) == Storage::kDate ? 8 : field.width;
  if (const toml::node* n = table.get("form")) {
    field.formWidth = static_cast<int>(toml.Integer(*n, name + ".form", 0, 255));
  }
  if (const toml::node* n = table.get("picture")) field.picture = toml.Bytes(*n, name + ".picture");
  return field;
}

// Builds a complete new layout from one table. Nothing is taken over from the built-in one, so a
// field the table does not list becomes a reserved field, not the built-in field of that number.
FileDictionary ReadFile(const CheckedToml& toml, const toml::key& key, const toml::table& table) {
  const std::string name(key.str());
  toml.RejectUnknown(table, name + ".", {"last_field", "entry_length", "fields"});
  const toml::node* last = table.get("last_field");
  const toml::node* entry = table.get("entry_length");
  // A missing key has no place of its own in the file, so the message points to the line of the
  // table's name.
  if (!last) toml.Fail(key, "'" + name + "' needs last_field");
  if (!entry) toml.Fail(key, "'" + name + "' needs entry_length");

  FileDictionary file;
  file.lastField = static_cast<int>(toml.Integer(*last, name + ".last_field", 0, kMaxLastField));
  file.entryLength =
      static_cast<int>(toml.Integer(*entry, name + ".entry_length", 3, kMaxEntryLength));
  file.fields.resize(static_cast<std::size_t>(file.lastField) + 1);

  if (const toml::node* listNode = table.get("fields")) {
    const toml::array* list = listNode->as_array();
    if (!list) toml.Fail(*listNode, "'" + name + ".fields' must be an array of tables");
    // Remembers the numbers used so far, since a repeated one would silently overwrite the earlier
    // field.
    std::set<std::int64_t> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string fieldName = name + ".fields[" + std::to_string(i) + "]";
      const toml::table& fieldTable = toml.Table(*list->get(i), fieldName);
      const toml::node* numberNode = fieldTable.get("number");
      if (!numberNode) toml.Fail(fieldTable, "'" + fieldName + "' needs a number");
      // The upper bound is the file's own last field, which keeps the index into the field list
      // below within range.
      const std::int64_t number =
          toml.Integer(*numberNode, fieldName + ".number", 0, file.lastField);
      if (!seen.insert(number).second) {
        toml.Fail(*numberNode,
                  "'" + fieldName + ".number' repeats field " + std::to_string(number));
      }
      file.fields[static_cast<std::size_t>(number)] = ReadField(toml, fieldTable, fieldName);
    }
  }
  file.Layout();
  // Can be tested only after Layout has added up the stored widths. Even 1000 fields of 255 bytes
  // make 255000, which an int holds.
  if (file.recordLength > kMaxRecordLength) {
    toml.Fail(key, "'" + name + "' records would be " + std::to_string(file.recordLength) +
                       " bytes, more than " + std::to_string(kMaxRecordLength));
  }
  return file;
}

}  // namespace

// Starts from the built-in dictionary, so files the TOML does not name keep their layout, while a
// file it names is replaced as a whole. Any fault throws ContextError, so no half-read dictionary
// is returned.
Dictionary LoadDictionaryFile(const std::string& path) {
  const CheckedToml toml(path, "dictionary file");
  Dictionary d = BuiltInDictionary();
  // Stray names are refused before any table is read, so each key in the loop below matches one of
  // the ten files.
  toml.RejectUnknown(toml.root(), "",
                     {kFileNames[0], kFileNames[1], kFileNames[2], kFileNames[3], kFileNames[4],
                      kFileNames[5], kFileNames[6], kFileNames[7], kFileNames[8], kFileNames[9]});
  for (auto&& [key, node] : toml.root()) {
    const std::string name(key.str());
    for (int f = 0; f < kFileCount; ++f) {
      // The comparison is exact, so the table name must be in capitals: "player" was already
      // refused above as unknown.
      if (name != kFileNames[static_cast<std::size_t>(f)]) continue;
      d.files[static_cast<std::size_t>(f)] = ReadFile(toml, key, toml.Table(node, name));
    }
  }
  return d;
}

}  // namespace vevuz1
