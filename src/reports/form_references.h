#pragma once
// The field references of a form template: a marker and a two-character field number,
// replaced by the field's value as a form shows it.

#include <optional>
#include <string>
#include <string_view>

#include "data/data_files.h"
#include "data/dictionary.h"

namespace vevuz1 {

inline constexpr char kCharterMarker = '~';

// Where a reference's values come from.
struct FormFieldSource {
  const FileDictionary& dictionary;
  const FileValues& values;
  int nameOrder = 0;     // 1: "LAST, FIRST" names print first name first
  bool withData = true;  // false: a blank form, underscores in place of the values
};

// The marker of the file's own references: ">" ADULTS, "\" PLAYER, "<" SPONSORS; 0 for a
// file that has none.
char RecordMarker(int file);

// The two characters after the marker at `marker` (fewer at the end of the line) read
// as BASIC reads a number from the start of a text, rounded to a whole number: leading
// blanks are skipped, a sign and a decimal point are taken, anything else ends the
// number, and no number at all is 0.
int ReferenceFieldNumber(std::string_view line, std::size_t marker);

// The field as a form prints it, before it is fitted to the reference; nothing for a
// field the file does not have.
std::optional<std::string> FormFieldText(const FormFieldSource& source, int field);

// Every charter reference, from the start of the line on: the value is written over the
// reference for its form width at most, and only as far as the value goes.
void ReplaceCharterReferences(std::string& line, const FormFieldSource& charter);

// Every reference with `marker` to the current record: the value covers the reference's
// three characters at least, its form width at most. The line keeps its length.
void ReplaceRecordReferences(std::string& line, char marker, const FormFieldSource& record);

}  // namespace vevuz1
