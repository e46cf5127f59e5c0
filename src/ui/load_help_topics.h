#pragma once
// The help topic file in memory. The file comes from outside the program, so every
// record is reached through accessors that never look past the bytes actually read: a
// record the file does not hold reads as blanks, and its numbers as 0.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos_files.h"
#include "platform/far_array.h"

namespace vevuz1 {

inline constexpr int kHelpRecordLength = 56;

class HelpRecords {
 public:
  HelpRecords() = default;
  // `data` holds records 1 onward from its first byte; only its first `loaded` bytes
  // came from the file.
  HelpRecords(FarArray data, std::size_t loaded);

  std::size_t loaded() const { return loaded_; }
  // `length` characters of record k from byte `offset` (0 to 55); a byte that was not
  // read is a blank.
  std::string Text(long k, int offset, int length) const;
  // The signed 16-bit little-endian number at `offset` of record k; 0 where the bytes
  // were not read.
  int Word(long k, int offset) const;

 private:
  // The byte at `offset` of record k, or -1 when it was not read.
  int Byte(long k, int offset) const;

  FarArray data_;
  std::size_t loaded_ = 0;
};

struct HelpTopics {
  enum class Status { kLoaded, kNoMemory };
  Status status = Status::kLoaded;
  int topicCount = 0;  // N of record 0: the last entry the highlight reaches
  HelpRecords records;
  int readError = 0;  // the DOS code of a read that failed; what came before it is kept
};

// Reads an open topic file: N from record 0, then every record from record 1 on, when
// they fit in `availableBytes`. The handle is closed afterwards.
HelpTopics LoadHelpTopics(FileHandle& file, std::int64_t availableBytes);

}  // namespace vevuz1
