#pragma once
// The ten data files, open read-only on channels 1 to 10, and the field values of the
// record last read from each.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/dictionary.h"
#include "platform/unique_fd.h"

namespace vevuz1 {

struct SuiteContext;

struct FileValues {
  std::string recordBuffer;            // the record last read on the file's channel
  std::vector<std::string> fieldText;  // raw bytes of every field, full width
  std::vector<std::int16_t> fieldInt;  // integer fields
  std::vector<double> fieldDouble;     // floating fields
};

// A field of the record last read, or nothing (an empty text, 0) for a field number the
// file's dictionary does not have: reports and forms name fields by number, and a league
// may come with a shorter dictionary of its own.
std::string_view FieldText(const FileValues& values, int field);
std::int16_t FieldInt(const FileValues& values, int field);
double FieldDouble(const FileValues& values, int field);

class DataFiles {
 public:
  DataFiles() = default;
  // Opens the ten files of the context's data directory read-only and reads CHARTER's
  // record into its field texts. Throws ContextError naming the file that cannot be used
  // (missing, unreadable, or a size that is not a whole number of records).
  static DataFiles Open(const SuiteContext& context);

  // Reads record `record` of the file open on `channel` into the field values of `file`.
  // Throws RunTimeError 63 for a record number below 1, 62 past the end of the file,
  // 52 for a channel without a file, 57 for a failing read.
  //
  // A file of up to kImageBytes is read whole at its first record and its records are
  // taken from that image afterwards: a report reads each record once, in the order of
  // its index, and one read of the file costs less than a few hundred reads of a record.
  // Larger files are read a record at a time, so that the program's memory does not grow
  // with the league.
  void ReadRecord(int channel, int file, int record);
  // Lets the images go: the next read of a file reads it afresh, with whatever another
  // program has changed in it meanwhile. The main loop calls it before each menu, so a
  // report sees its files as they were when it began.
  void ForgetImages();

  static constexpr std::size_t kImageBytes = 2 * 1024 * 1024;

  FileValues& values(int file) { return values_[static_cast<std::size_t>(file)]; }
  const FileValues& values(int file) const { return values_[static_cast<std::size_t>(file)]; }
  const Dictionary& dictionary() const { return dictionary_; }
  // Whole records in the file, as its size says.
  long RecordsOnDisk(int file) const;

 private:
  // Where each field of a record lies and how it is stored, worked out once per file.
  struct FieldSlot {
    std::size_t offset = 0;
    std::size_t width = 0;
    Storage storage = Storage::kText;
  };
  // The whole of one file, as ReadRecord read it; file -1 for none.
  struct Image {
    int file = -1;
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };

  // The record's bytes: from the image, or read on their own into readBuffer_.
  std::string_view RecordBytes(int file, int record, std::size_t length);

  Dictionary dictionary_;
  std::array<UniqueFd, kFileCount> fds_;
  std::array<FileValues, kFileCount> values_;
  std::array<std::vector<FieldSlot>, kFileCount> slots_;
  Image image_;
  std::array<bool, kFileCount> tried_{};  // files read whole, or found too large, already
  std::string readBuffer_;                // a record read on its own
};

}  // namespace vevuz1
