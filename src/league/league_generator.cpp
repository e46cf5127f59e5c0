/*
 * Builds a whole league in memory from one seed and then writes it out. The options are checked
 * first, the plan is laid out, and the record builders fill it in as they go, so they must run in
 * the order given here. Indexes are made from the finished records, and only then are folders
 * created and files written, with the master record's counts taken from the same records.
 */
#include "league/league_generator.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "data/dictionary.h"
#include "league/league_plan.h"

namespace vevuz1 {

namespace {

void CheckCount(const char* what, int count) {
  // The upper bound keeps count + 1, the next record number, within a signed 16-bit word.
  if (count < 1 || count > kMaxGeneratedRecords) {
    throw std::runtime_error(std::string("the number of ") + what + " must be 1 to " +
                             std::to_string(kMaxGeneratedRecords) + ", not " +
                             std::to_string(count));
  }
}

void MakeFolder(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // A folder that already exists is no error, so a league can be written over an earlier one.
  if (error || !std::filesystem::is_directory(path)) {
    throw std::runtime_error("cannot create the folder " + path.string() + ": " +
                             (error ? error.message() : "a file of that name is in the way"));
  }
}

// Room for the sign-ups still to come in the season; the charter is always the one record.
std::int16_t MaxRecords(int file, int count) {
  if (file == kCharter) return 1;
  // 300 records give room for 610; 32000 would give 64010 and are held to 32767, the largest value
  // the master's signed word can take.
  const long room = static_cast<long>(count) * 2 + 10;
  return static_cast<std::int16_t>(std::min<long>(room, 32767));
}

}  // namespace

void GenerateLeague(const std::string& dir, const LeagueOptions& options) {
  CheckCount("players", options.players);
  CheckCount("adults", options.adults);
  CheckCount("sponsors", options.sponsors);
  if (dir.empty()) throw std::runtime_error("no folder given for the league");

  const Dictionary dictionary = BuiltInDictionary();
  const auto& files = dictionary.files;

  // Every part draws from its own stream, in a fixed order.
  LeagueRandom seeds(options.seed);
  // Fork advances seeds, so swapping two of these lines changes the streams even though the salts
  // stay the same.
  LeagueRandom sponsorRandom = seeds.Fork(1);
  LeagueRandom adultRandom = seeds.Fork(2);
  LeagueRandom playerRandom = seeds.Fork(3);
  LeagueRandom smallRandom = seeds.Fork(4);

  LeaguePlan plan = PlanLeague();
  std::array<Records, kFileCount> records;
  // MakeSponsors and MakeAdults take the plan as changeable, and the small files read the names
  // left in it, such as the president and the umpires. That is why MakeSmallFiles comes last.
  records[kSponsors] = MakeSponsors(files[kSponsors], options.sponsors, plan, sponsorRandom);
  records[kAdults] = MakeAdults(files[kAdults], options.adults, plan, adultRandom);
  records[kPlayer] = MakePlayers(files[kPlayer], options.players, plan, playerRandom);
  MakeSmallFiles(dictionary, plan, smallRandom, records);

  // Built whole before anything is written, so that a failure leaves no half league.
  std::array<std::string, kFileCount> indexes;
  for (int f = 0; f < kFileCount; ++f) {
    indexes[static_cast<std::size_t>(f)] =
        BuildIndex(files[static_cast<std::size_t>(f)], IndexKeyFields(dictionary, f),
                   records[static_cast<std::size_t>(f)], DataFileName(f));
  }

  const std::filesystem::path root(dir);
  const std::filesystem::path data = root / "league";
  MakeFolder(root);
  MakeFolder(data);
  MakeFolder(root / "bin");

  std::array<std::int16_t, kFileCount> maxRecords{};
  std::array<std::int16_t, kFileCount> recordCount{};
  std::array<std::int16_t, kFileCount> nextRecord{};
  for (int f = 0; f < kFileCount; ++f) {
    const auto file = static_cast<std::size_t>(f);
    const int count = static_cast<int>(records[file].size());
    std::string bytes;
    bytes.reserve(records[file].size() * static_cast<std::size_t>(files[file].recordLength));
    // Records follow each other without separators; the fixed record length alone marks where one
    // ends.
    for (const std::string& record : records[file]) bytes += record;
    const std::string name = DataFileName(f);
    WriteWholeFile((data / (name + ".DAT")).string(), bytes);
    WriteWholeFile((data / (name + ".DBI")).string(), indexes[file]);
    maxRecords[file] = MaxRecords(f, count);
    recordCount[file] = static_cast<std::int16_t>(count);
    nextRecord[file] = static_cast<std::int16_t>(count + 1);
  }
  // The two ones are the stored orders of PLAYER and ADULTS. They must agree with IndexKeyFields,
  // which gave the key fields of order 1 for the indexes above.
  WriteWholeFile((data / "MASTER.DAT").string(),
                 MasterRecord(maxRecords, recordCount, nextRecord, 1, 1));
  WriteWholeFile((data / "VEVHELP.DAT").string(), HelpTopicFile());
  for (const NamedFile& form : FormTemplates()) {
    WriteWholeFile((data / form.name).string(), form.bytes);
  }
  WriteWholeFile((root / "SUITE.TOML").string(), SuiteToml());
}

}  // namespace vevuz1
