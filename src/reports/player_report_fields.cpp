/*
 * Turns fields of the current player record into report text; the results follow whichever record
 * was read last.
 */
#include "reports/player_report_fields.h"

#include <cstddef>
#include <vector>

#include "data/dictionary.h"
#include "output/format_text.h"
#include "output/report_state.h"

namespace vevuz1 {
namespace {

// The length is given because a view made from the literal alone would end at the first zero byte.
constexpr std::string_view kNoDate("\0\0\0", 3);

}  // namespace

std::string_view PlayerText(const ReportState& p, int field) {
  return FieldText(p.files.values(kPlayer), field);
}

std::string PlayerDotted(const ReportState& p, int field) {
  return FillName(std::string(PlayerText(p, field)), ".");
}

double PlayerAmount(const ReportState& p, int field) {
  return FieldDouble(p.files.values(kPlayer), field);
}

std::string PlayerMoney(const ReportState& p, int field) {
  const std::vector<FieldDef>& fields = p.ctx.dictionary.files[kPlayer].fields;
  const auto i = static_cast<std::size_t>(field);
  // A field number outside the dictionary, even a negative one made huge by the cast, gets an
  // empty picture instead of an out-of-range read.
  const std::string picture = i < fields.size() ? fields[i].picture : std::string();
  return FormatNumber(picture, PlayerAmount(p, field));
}

std::string PlayerBirthday(const ReportState& p) {
  return FormatDateField(PlayerText(p, kPlayerBirthDate));
}

bool HasBirthDate(const ReportState& p) {
  // A short or missing field counts its missing bytes as 0, as the date format does.
  std::string_view date = PlayerText(p, kPlayerBirthDate).substr(0, kNoDate.size());
  // One nonzero byte is enough: 0, 0, 5 is a date, while an empty field is none.
  return date.find_first_not_of('\0') != std::string_view::npos;
}

}  // namespace vevuz1
