#include "reports/form_references.h"

#include <algorithm>
#include <cmath>

#include "output/format_text.h"

namespace vevuz1 {
namespace {

// The marker and its two digits: what a reference to a field the file does not have
// turns into, so that nothing of it is left to read as print.
constexpr std::size_t kReferenceLength = 3;

constexpr std::string_view kNoDate = "00/00/00";
constexpr std::string_view kBlankDate = "__/__/__";

std::size_t FormWidth(const FieldDef& field) {
  return static_cast<std::size_t>(std::max(field.formWidth, 0));
}

// Writes `text` over the line from `at` on: `width` characters at most, never more than
// the text has, never past the end of the line.
void WriteOver(std::string& line, std::size_t at, std::string_view text, std::size_t width) {
  if (at >= line.size()) return;
  const std::size_t count = std::min({width, text.size(), line.size() - at});
  line.replace(at, count, text.substr(0, count));
}

// A search that goes on from one column past the last start, whether or not the
// replacement moved the marker away: a marker a value brought in at the same place is
// read again, and the search still ends, as the start passes the end of the line.
template <typename Replace>
void EachReference(std::string& line, char marker, Replace replace) {
  for (std::size_t start = 0;; ++start) {
    const std::size_t at = line.find(marker, start);
    if (at == std::string::npos) return;
    replace(at, ReferenceFieldNumber(line, at));
  }
}

}  // namespace

char RecordMarker(int file) {
  switch (file) {
    case kAdults:
      return '>';
    case kPlayer:
      return '\\';
    case kSponsors:
      return '<';
    default:
      return 0;
  }
}

int ReferenceFieldNumber(std::string_view line, std::size_t marker) {
  std::string_view digits =
      marker + 1 < line.size() ? line.substr(marker + 1, 2) : std::string_view();
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) {
    digits.remove_prefix(1);
  }
  double sign = 1;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    if (digits.front() == '-') sign = -1;
    digits.remove_prefix(1);
  }
  double value = 0;
  double scale = 0;  // 0 before the point, then the weight of the next decimal
  for (char c : digits) {
    if (c == '.' && scale == 0) {
      scale = 0.1;
    } else if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else {
      break;
    }
  }
  // BASIC rounds a half to the even neighbour: ".5" is field 0.
  return static_cast<int>(std::nearbyint(sign * value));
}

std::optional<std::string> FormFieldText(const FormFieldSource& source, int field) {
  const FileDictionary& file = source.dictionary;
  if (field < 0 || field > file.lastField ||
      static_cast<std::size_t>(field) >= file.fields.size()) {
    return std::nullopt;
  }
  const auto n = static_cast<std::size_t>(field);
  const FieldDef& def = file.fields[n];
  const std::string underscores(FormWidth(def), '_');
  switch (def.type) {
    case 2: {
      if (!source.withData) return underscores;
      std::string name(FieldText(source.values, field));
      if (source.nameOrder == 1) SwapName(name);
      return name;
    }
    case 3:
    case 9: {
      // Whatever its width, a date on a blank form is a date to fill in.
      if (!source.withData) return std::string(kBlankDate);
      std::string date = FormatDateField(FieldText(source.values, field));
      if (date == kNoDate) date = kBlankDate;
      return date;
    }
    case 4:
    case 5:
    case 6:
      if (!source.withData) return underscores;
      return FormatNumber(def.picture, FieldDouble(source.values, field));
    case 7:
    case 8:
      if (!source.withData) return underscores;
      return FormatNumber(def.picture, FieldInt(source.values, field));
    default:
      if (!source.withData) return underscores;
      return std::string(FieldText(source.values, field));
  }
}

void ReplaceCharterReferences(std::string& line, const FormFieldSource& charter) {
  EachReference(line, kCharterMarker, [&](std::size_t at, int field) {
    const std::optional<std::string> text = FormFieldText(charter, field);
    if (!text) {
      WriteOver(line, at, std::string(kReferenceLength, ' '), kReferenceLength);
      return;
    }
    WriteOver(line, at, *text,
              FormWidth(charter.dictionary.fields[static_cast<std::size_t>(field)]));
  });
}

void ReplaceRecordReferences(std::string& line, char marker, const FormFieldSource& record) {
  EachReference(line, marker, [&](std::size_t at, int field) {
    std::optional<std::string> text = FormFieldText(record, field);
    std::size_t width = kReferenceLength;
    if (text) {
      width = FormWidth(record.dictionary.fields[static_cast<std::size_t>(field)]);
    } else {
      text.emplace();
    }
    if (text->empty()) text->assign(width, ' ');
    if (width < kReferenceLength) {
      width = kReferenceLength;
      text->resize(kReferenceLength, ' ');
    }
    WriteOver(line, at, *text, width);
  });
}

}  // namespace vevuz1
