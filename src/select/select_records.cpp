/*
 * Builds a report's selection without the operator. SelectRecords walks the entries of the index
 * image in list order, decodes each one's record number and hands it to Tests, which reads the
 * record itself only when a field has to be compared. Passing numbers are gathered aside and
 * copied to p.selectedRecords once their count is known to fit, so a refused run leaves the old
 * numbers there with a count of 0.
 */
#include "select/select_records.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/dictionary.h"
#include "data/field_numbers.h"
#include "output/format_text.h"
#include "output/report_state.h"
#include "platform/text_services.h"
#include "select/select_by_tagging.h"
#include "ui/abandon.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr SelectableField kPlayerFields[] = {{"status", kPlayerStatus},
                                             {"name", kPlayerName},
                                             {"league", kPlayerLeague},
                                             {"team", kPlayerTeam},
                                             {"age", kPlayerAge}};
constexpr SelectableField kAdultFields[] = {{"status", kAdultStatus},     {"name", kAdultName},
                                            {"position", kAdultPosition}, {"league", kAdultLeague},
                                            {"team", kAdultTeam},         {"phone", kAdultPhone}};
constexpr SelectableField kSponsorFields[] = {
    {"name", sponsor::kName}, {"league", sponsor::kLeagueName}, {"team", sponsor::kTeam},
    {"sign", sponsor::kSign}, {"category", sponsor::kCategory}, {"zip", sponsor::kZip}};

// Both ends of a range belong to it: 3 to 5 lets 5 through and stops 6. An empty list of ranges
// passes no record.
bool InRanges(const RecordTest& test, long record) {
  return std::any_of(test.numbers.begin(), test.numbers.end(), [record](const auto& range) {
    return record >= range.first && record <= range.second;
  });
}

// Holds references only, so the state and the list of tests must outlive it.
class Tests {
 public:
  Tests(ReportState& p, const std::vector<RecordTest>& tests) : p_(p), tests_(tests) {}

  // The tests are joined by "and", in the order given, and the first failure ends the check. With
  // no tests at all the record passes unread.
  bool Pass(std::int16_t record) {
    bool read = false;
    for (const RecordTest& test : tests_) {
      // A negative field marks a test on the record number, which needs no file access.
      if (test.field < 0) {
        if (!InRanges(test, record)) return false;
        continue;
      }
      // Read once, and only for a record the numbers let through.
      if (!read) {
        p_.files.ReadRecord(p_.currentChannel, p_.ctx.currentFile, record);
        read = true;
      }
      // Strip and UpperCase work in place, so the field is copied first. The comparison is exact:
      // test.value has to be stripped and in upper case already to match.
      std::string text(FieldText(p_.files.values(p_.ctx.currentFile), test.field));
      Strip(text);
      UpperCase(text);
      if (text != test.value) return false;
    }
    return true;
  }

 private:
  ReportState& p_;
  const std::vector<RecordTest>& tests_;
};

std::string Options(const std::vector<RecordTest>& tests) {
  std::string text;
  for (const RecordTest& test : tests)
    text += (text.empty() ? "--select " : " --select ") + test.option;
  return text;
}

}  // namespace

// The spans point at constant tables that live as long as the program, so callers may keep them.
std::span<const SelectableField> SelectableFields(int file) {
  switch (file) {
    case kPlayer:
      return kPlayerFields;
    case kAdults:
      return kAdultFields;
    case kSponsors:
      return kSponsorFields;
    default:
      return {};
  }
}

int SelectRecords(ReportState& p, const std::vector<RecordTest>& tests) {
  const TagWindow window = TagWindowFor(p);
  const auto entryLength = static_cast<std::size_t>(std::max(window.entryLength, 0));
  // Zeroed before anything can throw, so a failed selection counts as empty.
  p.selectedCount = 0;

  // The record number is the last two bytes of an entry, low byte first.
  const std::span<const std::uint8_t> image = p.indexImage.bytes();
  Tests pass(p, tests);
  std::vector<std::int16_t> passed;
  for (long n = 1; n <= window.entries; ++n) {
    // One past the entry's last byte: with entries of 20 bytes, entry 3 ends at 60 and its record
    // number lies in bytes 58 and 59.
    const std::size_t end = static_cast<std::size_t>(n) * entryLength;
    // Bytes 0x2C and 0x01 give 0x012C, record 300.
    const auto record = static_cast<std::int16_t>(image[end - 2] | (image[end - 1] << 8));
    if (pass.Pass(record)) passed.push_back(record);
  }

  const auto count = static_cast<int>(passed.size());
  if (count == 0) {
    // As in the menus there is nothing to print; unlike there, whoever asked is told why,
    // and the run is not one that delivered.
    MessageBox(
        p.io, p.colours(),
        tests.empty() ? "the file has no records to print" : "no record passes " + Options(tests));
    throw Abandon{};
  }
  // Slot 0 of selectedRecords is not used, so count itself must be a valid index, hence >= and not
  // >.
  if (count > kMaxSelected || static_cast<std::size_t>(count) >= p.selectedRecords.size()) {
    throw AnswerError{std::to_string(count) + " records are selected, more than the " +
                      std::to_string(kMaxSelected) + " a report takes: narrow --select"};
  }
  std::copy(passed.begin(), passed.end(), p.selectedRecords.begin() + 1);
  p.selectedCount = count;
  return count;
}

}  // namespace vevuz1
