#pragma once
// Builds one data-file record field by field, in the stored layout of data/record_codec.h.

#include <string>
#include <string_view>

#include "data/dictionary.h"

namespace vevuz1 {

class RecordBuilder {
 public:
  // A record of data file `file` (kPlayer ...): blank texts, zero numbers and no dates.
  RecordBuilder(const FileDictionary& dictionary, int file);

  // Blank-padded or cut to the field's width; right-aligned in the fields of
  // kRightAlignedTexts.
  void Text(int field, std::string_view text);
  // Text for the field of that name; a name the dictionary does not have is left out, so a
  // small file's record still comes out whole when its dictionary changes.
  void TextNamed(std::string_view name, std::string_view text);
  void Date(int field, int year, int month, int day);
  void Double(int field, double value);
  void Int(int field, int value);

  const std::string& bytes() const { return bytes_; }

 private:
  const FieldDef& Field(int field, Storage storage) const;
  void Put(int field, const std::string& stored);

  const FileDictionary& dictionary_;
  int file_;
  std::string bytes_;
};

// The field of that name, or -1.
int FieldNumber(const FileDictionary& dictionary, std::string_view name);

}  // namespace vevuz1
