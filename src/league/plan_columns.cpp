/*
 * Matches the header of a CSV file to the fields of a dictionary, and names the columns for
 * export. Header and dictionary names are compared through the same Key, and the names ColumnName
 * gives are among those PlanColumns looks up, so exported columns find their fields again.
 * PlanColumns first builds the table of accepted names, then assigns each column, then checks the
 * FIRST NAME and LAST NAME pair. Problems are collected in the plan and do not stop the work.
 */
#include <algorithm>
#include <map>

#include "league/csv_columns.h"

namespace vevuz1 {
namespace {

constexpr std::string_view kReserved = "RESERVED";
constexpr std::string_view kFieldPrefix = "FIELD ";

// Case, blanks and underscores do not tell columns apart.
std::string Key(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (char c : name) {
    if (c == ' ' || c == '_' || c == '\t') continue;
    // Only a to z change case; other bytes, such as those of accented letters, are compared as
    // they are.
    key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return key;
}

// field must lie in 0 to lastField; the index is not checked.
const FieldDef& Def(const FileDictionary& dictionary, int field) {
  return dictionary.fields[static_cast<std::size_t>(field)];
}

// True for both fields of a pair, so neither one gets the plain name.
bool SharesName(const FileDictionary& dictionary, int field) {
  const std::string key = Key(Def(dictionary, field).name);
  for (int f = 0; f <= dictionary.lastField; ++f) {
    if (f != field && Key(Def(dictionary, f).name) == key) return true;
  }
  return false;
}

// An exact comparison, not through Key: "Reserved" would not count.
bool Reserved(const FileDictionary& dictionary, int field) {
  return Def(dictionary, field).name == kReserved;
}

}  // namespace

std::string ColumnName(const FileDictionary& dictionary, int field) {
  const std::string& name = Def(dictionary, field).name;
  // If fields 4 and 9 are both called NOTE, they become "FIELD 4" and "FIELD 9". Names of blanks
  // and underscores alone have an empty key and get a number as well.
  if (Reserved(dictionary, field) || Key(name).empty() || SharesName(dictionary, field)) {
    return std::string(kFieldPrefix) + std::to_string(field);
  }
  return name;
}

std::vector<int> ExportFields(const FileDictionary& dictionary, bool allFields) {
  std::vector<int> fields;
  for (int f = 0; f <= dictionary.lastField; ++f) {
    if (allFields || !Reserved(dictionary, f)) fields.push_back(f);
  }
  return fields;
}

ColumnPlan PlanColumns(const std::vector<std::string>& header, const FileDictionary& dictionary,
                       std::string_view fileName, bool ignoreUnknown, Cp437Iconv& iconv) {
  // Every name a column may use for each field, by its key: the column name export
  // writes ("FIELD 26") and, when no other field shares it, the dictionary name.
  std::map<std::string, int> byKey;
  for (int f = 0; f <= dictionary.lastField; ++f) {
    byKey[Key(std::string(kFieldPrefix) + std::to_string(f))] = f;
  }
  // Runs after the numbered names, so on a clash the dictionary name wins. Reserved and shared
  // fields stay reachable by number.
  for (int f = 0; f <= dictionary.lastField; ++f) {
    if (Reserved(dictionary, f) || SharesName(dictionary, f)) continue;
    const std::string key = Key(iconv.ToUtf8(Def(dictionary, f).name));
    if (!key.empty()) byKey[key] = f;
  }
  const auto nameIt = byKey.find("NAME");
  const bool ownFirst = byKey.count("FIRSTNAME") > 0;
  const bool ownLast = byKey.count("LASTNAME") > 0;

  ColumnPlan plan;
  std::map<int, std::size_t> columnOf;  // field or kFirstName / kLastName, to its column
  for (std::size_t c = 0; c < header.size(); ++c) {
    const std::string& name = header[c];
    const std::string key = Key(name);
    int target = kLeftOut;
    if (const auto it = byKey.find(key); it != byKey.end()) {
      target = it->second;
    } else if (key == "FIRSTNAME" && !ownFirst && nameIt != byKey.end()) {
      target = kFirstName;
    } else if (key == "LASTNAME" && !ownLast && nameIt != byKey.end()) {
      target = kLastName;
    }
    // Added before any check, so plan.columns has one entry for each header column, in the same
    // order, left-out ones included.
    plan.columns.push_back(target);
    const std::string shown = key.empty() ? "column " + std::to_string(c + 1) : name;
    if (target == kLeftOut) {
      const std::string why = key.empty() ? "the column has no name"
                                          : "no " + std::string(fileName) + " field of that name";
      if (ignoreUnknown) {
        plan.problems.push_back({1, shown, why + "; the column is left out", true});
      } else {
        plan.problems.push_back(
            {1, shown, why + " (see docs/csv.md, or import with --ignore-unknown)"});
      }
      // Skips the duplicate check, or two unknown columns would be reported as the same field.
      continue;
    }
    // emplace keeps the first column of a field, so with NAME, CITY, name the third is reported
    // against column 1.
    const auto [at, fresh] = columnOf.emplace(target, c);
    if (!fresh) {
      plan.problems.push_back({1, shown,
                               "the same field as column " + std::to_string(at->second + 1) + " (" +
                                   header[at->second] + ")"});
    }
  }

  const bool first = columnOf.count(kFirstName) > 0;
  const bool last = columnOf.count(kLastName) > 0;
  if (first || last) {
    // nameIt is valid here: the two name targets are given only when a NAME field was found.
    const int nameField = nameIt->second;
    const std::string nameColumn = iconv.ToUtf8(ColumnName(dictionary, nameField));
    if (first != last) {
      plan.problems.push_back({1, header[columnOf[first ? kFirstName : kLastName]],
                               std::string("makes ") + nameColumn + " only together with a " +
                                   (first ? "LAST NAME" : "FIRST NAME") + " column"});
    } else if (columnOf.count(nameField) > 0) {
      plan.problems.push_back({1, header[columnOf[nameField]],
                               "given twice: by this column and by FIRST NAME and LAST NAME"});
    } else {
      // Set only when both halves are there and no column gives the whole name.
      plan.nameField = nameField;
    }
  }
  return plan;
}

}  // namespace vevuz1
