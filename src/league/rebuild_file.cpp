/*
 * Turns the new bytes of one data file into three images that must agree with each other. The
 * master is decoded first, because its stored order picks the index keys; the record counts then
 * go back into it, and the index is built from the same bytes.
 */
#include "league/rebuild_file.h"

#include <algorithm>

#include "league/league_plan.h"

namespace vevuz1 {

RebuiltFile RebuildFile(const LeagueFolder& league, int file, std::string data,
                        std::string_view master) {
  const auto slot = static_cast<std::size_t>(file);
  const FileDictionary& dictionary = league.dictionary.files[slot];
  MasterValues values = DecodeMaster(master);

  RebuiltFile out;
  out.order = StoredIndexOrder(league, values, file);
  std::vector<int> keys = StoredKeyFields(league, file, out.order);
  if (keys.empty()) {
    // An index in no order the reports program knows cannot be kept in it; order 1 is the
    // one the league generator stores.
    out.order = 1;
    out.orderRepaired = true;
    keys = StoredKeyFields(league, file, out.order);
    (file == kPlayer ? values.playerIndexOrder : values.adultIndexOrder) = 1;
  }

  // A trailing part of a record is not counted; max keeps a record length of 0 from dividing by
  // zero.
  const auto count = static_cast<std::int16_t>(
      data.size() / static_cast<std::size_t>(std::max(dictionary.recordLength, 1)));
  values.recordCount[slot] = count;
  values.nextRecord[slot] = static_cast<std::int16_t>(count + 1);
  // The maximum only grows: 120 records under a maximum of 100 raise it to 120, with nextRecord at
  // 121.
  if (values.maxRecords[slot] < count) values.maxRecords[slot] = count;
  std::string masterBytes = MasterRecord(values.maxRecords, values.recordCount, values.nextRecord,
                                         values.playerIndexOrder, values.adultIndexOrder);
  if (master.size() > kMasterBytes) masterBytes += master.substr(kMasterBytes);

  // BuildIndex gets a view of data, so it has to run before data is moved into out.files.
  std::string index = BuildIndex(dictionary, keys, std::string_view(data), DataFileName(file));
  out.files.push_back({DataFileOf(file), std::move(data)});
  out.files.push_back({IndexFileOf(file), std::move(index)});
  out.files.push_back({league.masterFile, std::move(masterBytes)});
  return out;
}

}  // namespace vevuz1
