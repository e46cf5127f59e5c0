/*
 * Serves the adult reports from the ADULTS values held in p.files: texts through FieldText, the
 * years by pairing the stored number with its dictionary picture.
 */
#include "reports/adult_report_fields.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/dictionary.h"
#include "output/format_text.h"
#include "output/report_state.h"

namespace vevuz1 {

std::string_view AdultText(const ReportState& p, int field) {
  return FieldText(p.files.values(kAdults), field);
}

std::string AdultYears(const ReportState& p) {
  const std::vector<FieldDef>& fields = p.ctx.dictionary.files[kAdults].fields;
  const std::vector<std::int16_t>& numbers = p.files.values(kAdults).fieldInt;
  const auto i = static_cast<std::size_t>(kAdultYears);
  // One index serves two separate vectors, so both sizes are checked before either is read.
  if (i >= fields.size() || i >= numbers.size()) return std::string();
  return FormatNumber(fields[i].picture, numbers[i]);
}

}  // namespace vevuz1
