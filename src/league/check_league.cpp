/*
 * Compares a league's master record, data files and index files with each other and gathers a line
 * of text for each disagreement. For each file the data is read first, because its record count is
 * what the master's values are held against and its bytes are what the index entries are rebuilt
 * from. A file that cannot be read or divided into records is reported, and the checks that depend
 * on it are skipped while the rest go on. The problem list is shared by all the steps, so its
 * lines come out in the order of the checks.
 */
#include "league/check_league.h"

#include <cerrno>
#include <optional>
#include <stdexcept>

#include "league/league_plan.h"
#include "platform/read_whole_file.h"

namespace vevuz1 {
namespace {

// Like entries are told a few times, then counted: a stale index would otherwise fill the
// screen with the same line.
constexpr int kEntriesTold = 5;
// The reports program keeps this much free beside an index it loads.
constexpr std::int64_t kMemoryReserve = 32767;

// An empty file comes back as an empty string; nullopt means the read failed and the problem is
// already told, so callers add nothing.
std::optional<std::string> ReadFile(const std::string& path, std::vector<std::string>& problems) {
  std::string bytes;
  if (const int error = ReadWholeFile(path, bytes); error != 0) {
    problems.push_back(path + ": " + (error == ENOENT ? "not found" : FileErrorText(error)));
    return std::nullopt;
  }
  return bytes;
}

std::string Plural(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Serves one run: Run moves the problem list out, and the league and the converter are held by
// reference, so both must outlive it.
class Checker {
 public:
  Checker(const LeagueFolder& league, Cp437Iconv& iconv) : league_(league), iconv_(iconv) {}

  std::vector<std::string> Run() {
    const std::string masterPath = league_.dataDir + league_.masterFile;
    std::optional<std::string> master = ReadFile(masterPath, problems_);
    // A short master is reported but still decoded and compared below.
    if (master && master->size() < kMasterBytes) {
      problems_.push_back(masterPath + ": " +
                          Plural(static_cast<long>(master->size()), "byte", "bytes") +
                          ", not the 64 of a master record");
    }
    // The index check needs values even when the master could not be read; has_value() below then
    // turns off the comparison with its counts.
    const MasterValues values = DecodeMaster(master.value_or(""));
    for (int f = 0; f < kFileCount; ++f) {
      const std::optional<long> records = CheckData(f);
      if (master) CheckMaster(masterPath, values, f, records);
      CheckIndex(f, values, master.has_value(), records);
    }
    return std::move(problems_);
  }

 private:
  const FileDictionary& Dict(int f) const {
    return league_.dictionary.files[static_cast<std::size_t>(f)];
  }

  // Gives the number of whole records and keeps the bytes in data_ for CheckIndex. Nullopt is not
  // the same as 0: an empty file of a valid record length is a file of 0 records and is still
  // compared with the master.
  std::optional<long> CheckData(int f) {
    const std::string path = league_.dataDir + DataFileOf(f);
    std::optional<std::string> bytes = ReadFile(path, problems_);
    if (!bytes) return std::nullopt;
    const long length = Dict(f).recordLength;
    // The length is tested first, so the remainder is not taken by zero. With 100-byte records,
    // 250 bytes leave 50 over and are reported.
    if (length <= 0 || static_cast<long>(bytes->size()) % length != 0) {
      problems_.push_back(path + ": " + Plural(static_cast<long>(bytes->size()), "byte", "bytes") +
                          ", not a whole number of " + std::to_string(length) + "-byte records");
      return std::nullopt;
    }
    data_[static_cast<std::size_t>(f)] = std::move(*bytes);
    return static_cast<long>(data_[static_cast<std::size_t>(f)].size()) / length;
  }

  // The charter file is left out of the count, next record and maximum comparisons; the memory
  // check at the end applies to it too.
  void CheckMaster(const std::string& path, const MasterValues& m, int f,
                   std::optional<long> records) {
    const auto i = static_cast<std::size_t>(f);
    const std::string name = DataFileName(f);
    const long count = m.recordCount[i];
    if (records && f != kCharter && count != *records) {
      problems_.push_back(path + ": " + name + " record count " + std::to_string(count) + ", but " +
                          DataFileOf(f) + " holds " + Plural(*records, "record", "records"));
    }
    // The master holds this as a 16-bit value, so the expected number is narrowed the same way
    // before comparing: after 32767 records it is -32768, not 32768.
    if (records && f != kCharter && m.nextRecord[i] != static_cast<std::int16_t>(*records + 1)) {
      problems_.push_back(path + ": " + name + " next record " + std::to_string(m.nextRecord[i]) +
                          ", but " + DataFileOf(f) + " holds " +
                          Plural(*records, "record", "records") + " (the next is " +
                          std::to_string(*records + 1) + ")");
    }
    if (f != kCharter && m.maxRecords[i] < count) {
      problems_.push_back(path + ": " + name + " maximum " + std::to_string(m.maxRecords[i]) +
                          " is below its record count " + std::to_string(count) +
                          " (a report would load only part of its index)");
    }
    // A negative maximum counts as no entries, and the product is taken in 64 bits. With
    // memoryBytes 100000, 67233 are left for the index, so a maximum of 1000 entries of 68 bytes,
    // 68000 in all, is reported.
    const std::int64_t needed =
        static_cast<std::int64_t>(std::max<int>(m.maxRecords[i], 0)) * Dict(f).entryLength;
    if (needed > league_.memoryBytes - kMemoryReserve) {
      problems_.push_back(path + ": " + name + " maximum " + std::to_string(m.maxRecords[i]) +
                          " needs " + std::to_string(needed) +
                          " bytes of index, more than the context's memory_bytes leaves (" +
                          std::to_string(league_.memoryBytes - kMemoryReserve) + ")");
    }
  }

  // Checks the index's size and entry count first, then rebuilds the key of each entry from the
  // record it points to. Must follow CheckData for the same file, which fills data_.
  void CheckIndex(int f, const MasterValues& m, bool haveMaster, std::optional<long> records) {
    const std::string path = league_.dataDir + IndexFileOf(f);
    std::optional<std::string> bytes = ReadFile(path, problems_);
    if (!bytes) return;
    const FileDictionary& dict = Dict(f);
    const auto entryLength = static_cast<std::size_t>(dict.entryLength);
    if (entryLength == 0 || bytes->size() % entryLength != 0) {
      problems_.push_back(path + ": " + Plural(static_cast<long>(bytes->size()), "byte", "bytes") +
                          ", not a whole number of " + std::to_string(entryLength) +
                          "-byte entries");
      return;
    }
    const long entries = static_cast<long>(bytes->size() / entryLength);
    // The charter is expected to have one entry whatever the master says, and its count is not
    // questioned when its data file is empty.
    const long counted = f == kCharter ? 1 : m.recordCount[static_cast<std::size_t>(f)];
    if (haveMaster && entries != counted && !(f == kCharter && records == 0L)) {
      problems_.push_back(path + ": " + Plural(entries, "entry", "entries") +
                          ", but the master record counts " + std::to_string(counted));
    }
    // Without usable records there is nothing to compare the entries with.
    if (!records) return;

    const int order = StoredIndexOrder(league_, m, f);
    const std::vector<int> keys = StoredKeyFields(league_, f, order);
    if (keys.empty()) {
      problems_.push_back(path + ": stored in order " + std::to_string(order) +
                          " by the master record, which is not one of " + DataFileName(f) +
                          "'s orders");
      return;
    }
    const std::string& data = data_[static_cast<std::size_t>(f)];
    const auto length = static_cast<std::size_t>(dict.recordLength);
    int outside = 0, differ = 0;
    for (long e = 0; e < entries; ++e) {
      const std::string_view entry =
          std::string_view(*bytes).substr(static_cast<std::size_t>(e) * entryLength, entryLength);
      // The record number is the entry's last two bytes, low byte first, as BuildIndex writes it:
      // 0x2C 0x01 is record 300. Values from 0x8000 up turn negative and fail the range test
      // below.
      const auto number = static_cast<std::int16_t>(
          static_cast<std::uint16_t>(static_cast<std::uint8_t>(entry[entryLength - 2]) |
                                     (static_cast<std::uint8_t>(entry[entryLength - 1]) << 8)));
      const std::string where = path + ": entry " + std::to_string(e + 1);
      if (number < 1 || number > *records) {
        if (++outside <= kEntriesTold) {
          problems_.push_back(where + " points to record " + std::to_string(number) + ", outside " +
                              DataFileOf(f) + " (" + Plural(*records, "record", "records") + ")");
        }
        // The number must be in range before it is used to cut a record out of the data.
        continue;
      }
      // Record numbers start at 1, so record 3 of 100-byte records begins at byte 200.
      const std::string_view record =
          std::string_view(data).substr(static_cast<std::size_t>(number - 1) * length, length);
      std::string expected;
      try {
        // An index built from this one record is a single entry, numbered 1. Its number says
        // nothing about the real one, so the comparison below leaves the last two bytes out.
        expected = BuildIndex(dict, keys, record, DataFileName(f));
      } catch (const std::runtime_error& error) {
        problems_.push_back(path + ": " + error.what());
        // The key fields and entry length are the same for every entry, so a mismatch between them
        // would only repeat.
        return;
      }
      const std::string_view key = entry.substr(0, entryLength - 2);
      if (key != std::string_view(expected).substr(0, entryLength - 2)) {
        // Counting goes on past the limit, so the closing line can tell the rest: 8 such entries
        // give five lines and "3 more entries".
        if (++differ <= kEntriesTold) {
          problems_.push_back(where + " (record " + std::to_string(number) + ") reads \"" +
                              iconv_.ToUtf8(key) + "\", but the record gives \"" +
                              iconv_.ToUtf8(expected.substr(0, entryLength - 2)) + "\"");
        }
      }
    }
    if (outside > kEntriesTold) {
      problems_.push_back(path + ": " +
                          Plural(outside - kEntriesTold, "more entry", "more entries") +
                          " outside " + DataFileOf(f));
    }
    if (differ > kEntriesTold) {
      problems_.push_back(path + ": " +
                          Plural(differ - kEntriesTold, "more entry", "more entries") +
                          " that disagree with their records");
    }
  }

  const LeagueFolder& league_;
  Cp437Iconv& iconv_;
  // Each file's bytes, set by CheckData only when they divide into whole records.
  std::array<std::string, kFileCount> data_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckLeague(const LeagueFolder& league, Cp437Iconv& iconv) {
  return Checker(league, iconv).Run();
}

}  // namespace vevuz1
