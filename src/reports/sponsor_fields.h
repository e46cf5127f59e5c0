#pragma once
// The SPONSORS fields the sponsor reports print, read from the record last read of the
// current file. A dictionary file may give the file fewer fields than the league's own:
// a field it does not have prints as nothing and counts as 0, rather than failing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/field_numbers.h"
#include "output/format_text.h"
#include "output/report_state.h"

namespace vevuz1::sponsor {

// The field's stored text, full width.
inline std::string_view Text(const ReportState& p, int field) {
  return FieldText(p.files.values(p.ctx.currentFile), field);
}

inline double Amount(const ReportState& p, int field) {
  return FieldDouble(p.files.values(p.ctx.currentFile), field);
}

// The field's own number picture, from the dictionary the league was read with.
inline std::string_view Picture(const ReportState& p, int field) {
  const std::vector<FieldDef>& fields =
      p.ctx.dictionary.files[static_cast<std::size_t>(p.ctx.currentFile)].fields;
  const auto i = static_cast<std::size_t>(field);
  return i < fields.size() ? std::string_view(fields[i].picture) : std::string_view();
}

inline std::string AmountText(const ReportState& p, int field) {
  return FormatNumber(Picture(p, field), Amount(p, field));
}

inline std::string DateText(const ReportState& p, int field) {
  return FormatDateField(Text(p, field));
}

}  // namespace vevuz1::sponsor
