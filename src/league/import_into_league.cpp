/*
 * Turns CSV text into new contents for one data file of the league, or into messages that say why
 * not. The values are converted first, and errors or a dry run end the work there. Otherwise the
 * lock is taken, the disk is read anew, and the records go through RebuildFile to
 * ReplaceLeagueFiles with the lock still held. The failures caught here become a line in messages
 * and status 1, so a caller looks at the outcome.
 */
#include "league/import_into_league.h"

#include <sys/stat.h>

#include <stdexcept>

#include "league/league_lock.h"
#include "league/rebuild_file.h"
#include "league/replace_league_files.h"

namespace vevuz1 {
namespace {

const std::string kProgram = "vevuz1-league: ";

// Not derived from std::exception, so the std::runtime_error handler below cannot take it and add
// a second "nothing was changed" to a message that already says so.
struct Failed {
  std::string message;
};

// The data file as it is; one that is not a whole number of records is not added to.
std::string RecordsOf(const std::string& path, const FileDictionary& dictionary) {
  std::string bytes = ReadLeagueFile(path);
  const auto length = static_cast<std::size_t>(dictionary.recordLength);
  // The test for 0 comes first because the remainder by 0 is undefined.
  if (length == 0 || bytes.size() % length != 0) {
    throw Failed{"'" + path + "' is " + std::to_string(bytes.size()) +
                 " bytes, not a whole number of " + std::to_string(length) +
                 "-byte records; nothing was changed (vevuz1-league check tells more)"};
  }
  return bytes;
}

// Whole records in the data file now, as its size tells; 0 when there is none.
long RecordsOnDisk(const std::string& path, const FileDictionary& dictionary) {
  struct stat st {};
  // The division drops a partial record: 250 bytes of 100-byte records count as 2. Only an append
  // insists on whole records, through RecordsOf; a replacement needs this number just for its
  // summary.
  if (::stat(path.c_str(), &st) != 0 || dictionary.recordLength <= 0) return 0;
  return static_cast<long>(st.st_size / dictionary.recordLength);
}

std::string Records(long n) {
  return std::to_string(n) + (n == 1 ? " record" : " records");
}

std::string TooMany(const ImportRequest& request, long imported, long existing) {
  return request.csvName + " has " + Records(imported) + ", but " + DataFileName(request.file) +
         " holds at most " + Records(RecordLimit(request.file)) + ", and " +
         std::to_string(existing) + (existing == 1 ? " is" : " are") +
         " there now; nothing was changed";
}

}  // namespace

// Messages can hold warnings even when status is 0, so a caller shows them whatever the status.
ImportOutcome ImportIntoLeague(const LeagueFolder& league, const ImportRequest& request,
                               std::string_view csv, Cp437Iconv& iconv, std::time_t now) {
  ImportOutcome out;
  const FileDictionary& dictionary =
      league.dictionary.files[static_cast<std::size_t>(request.file)];
  const std::string name = DataFileName(request.file);
  const std::string dataPath = league.dataDir + DataFileOf(request.file);
  try {
    // Every value first, without the lock: a file with mistakes leaves no trace at all.
    const long before = RecordsOnDisk(dataPath, dictionary);
    // A replacement passes 0 as the records already there, since the old ones go away and must not
    // count against the limit.
    ImportedRecords imported =
        ImportRecords(csv, dictionary, request.file, RecordLimit(request.file),
                      request.append ? before : 0, request.options, iconv);
    int warnings = 0;
    for (const CsvProblem& problem : imported.problems) {
      out.messages.push_back(FormatProblem(request.csvName, problem));
      warnings += problem.warning;
    }
    // Warnings alone do not stop the import. With two errors and one warning the last message ends
    // "2 errors and 1 warning; nothing was changed".
    if (imported.errors > 0) {
      std::string count = request.csvName + ": " + std::to_string(imported.errors) +
                          (imported.errors == 1 ? " error" : " errors");
      if (warnings > 0)
        count += " and " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
      out.messages.push_back(count + "; nothing was changed");
      out.status = 1;
      return out;
    }
    const long count = imported.count;
    const long after = request.append ? before + count : count;
    const std::string what = name + ": " + Records(count) + " from " + request.csvName;
    if (request.dryRun) {
      out.summary = what + " would " + (request.append ? "be added to the " : "replace the ") +
                    Records(before) + " there (" + Records(after) +
                    " then); nothing was changed (--dry-run)";
      return out;
    }

    // Held to the end of the try block, so reading, rebuilding and replacing all happen under one
    // lock.
    const LeagueLock lock = LeagueLock::Take(league.dataDir);
    std::vector<std::string> leftovers;
    // The names cover every data file and index, not just the pair being imported.
    for (int f = 0; f < kFileCount; ++f) {
      leftovers.push_back(DataFileOf(f));
      leftovers.push_back(IndexFileOf(f));
    }
    leftovers.push_back(league.masterFile);
    RemoveTemporaries(league.dataDir, leftovers);

    // Read again under the lock: another import may have finished since.
    const std::string master = ReadLeagueFile(league.dataDir + league.masterFile);
    std::string data;
    long there = 0;
    if (request.append) {
      data = RecordsOf(dataPath, dictionary);
      there = static_cast<long>(data.size()) / dictionary.recordLength;
      // ImportRecords tested the limit against the count taken before the lock. With a limit of
      // 500, 490 records then and 8 new ones pass; if another import has since added 5, 495 + 8 is
      // 503 and this one is refused.
      if (there + count > RecordLimit(request.file)) throw Failed{TooMany(request, count, there)};
      data += imported.records;
    } else {
      there = RecordsOnDisk(dataPath, dictionary);
      data = std::move(imported.records);
    }

    // Must come before ReplaceLeagueFiles: when it throws, the league's files have not been
    // replaced yet.
    const RebuiltFile rebuilt = RebuildFile(league, request.file, std::move(data), master);
    const std::string backupDir =
        ReplaceLeagueFiles(league.dataDir, rebuilt.files, request.backup, now);

    out.summary = what +
                  (request.append ? " added after the " + Records(there) + " there ("
                                  : " in place of the " + Records(there) + " there (") +
                  Records(request.append ? there + count : count) + " now)";
    if (rebuilt.orderRepaired) {
      out.summary += "; the master record named no order of the index, which is now in order 1";
    }
    if (!backupDir.empty()) out.summary += "; the old files are in " + backupDir;
  } catch (const Failed& failed) {
    out.messages.push_back(kProgram + failed.message);
    out.status = 1;
  } catch (const LeagueBusy& busy) {
    out.messages.push_back(kProgram + std::string(busy.what()));
    out.status = 1;
  } catch (const LeagueWriteError& error) {
    // Kept ahead of the std::runtime_error handler, which would otherwise take any such error
    // derived from it and claim that nothing was changed.
    out.messages.push_back(kProgram + std::string(error.what()));
    out.status = 1;
  } catch (const std::runtime_error& error) {
    // The lock file, the master record, an index the dictionary cannot build.
    out.messages.push_back(kProgram + std::string(error.what()) + "; nothing was changed");
    out.status = 1;
  }
  return out;
}

}  // namespace vevuz1
