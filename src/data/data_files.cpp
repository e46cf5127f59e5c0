#include "data/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "data/record_codec.h"
#include "data/suite_context.h"
#include "platform/run_time_error.h"

namespace vevuz1 {
namespace {

// The error trap's numbers for what a read can meet.

// Field values before any read: blank texts of the stored widths, zero numbers.
FileValues EmptyValues(const FileDictionary& file) {
  FileValues values;
  const std::size_t count = file.fields.size();
  values.fieldText.reserve(count);
  for (const FieldDef& field : file.fields) {
    values.fieldText.emplace_back(static_cast<std::size_t>(StoredWidth(field)), ' ');
  }
  values.fieldInt.assign(count, 0);
  values.fieldDouble.assign(count, 0.0);
  return values;
}

}  // namespace

DataFiles DataFiles::Open(const SuiteContext& context) {
  const std::string where = "vevuz1: " + context.contextFile + ": ";
  DataFiles files;
  files.dictionary_ = context.dictionary;
  for (int f = 0; f < kFileCount; ++f) {
    const auto slot = static_cast<std::size_t>(f);
    const FileDictionary& dict = files.dictionary_.files[slot];
    const std::string path = context.dataDir + DataFileName(f) + ".DAT";
    if (dict.recordLength <= 0 ||
        dict.fields.size() != static_cast<std::size_t>(dict.lastField) + 1) {
      throw ContextError(where + "no record layout for data file '" + path + "'");
    }

    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
      const int error = errno;
      if (error == ENOENT) throw ContextError(where + "data file '" + path + "' not found");
      throw ContextError(where + "cannot open data file '" + path + "': " + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
      throw ContextError(where + "cannot read data file '" + path + "': " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
      throw ContextError(where + "data file '" + path + "' is not a regular file");
    }
    if (info.st_size % dict.recordLength != 0) {
      throw ContextError(where + "data file '" + path + "' is " + std::to_string(info.st_size) +
                         " bytes, not a whole number of " + std::to_string(dict.recordLength) +
                         "-byte records: the dictionary does not fit it");
    }
    files.fds_[slot] = std::move(fd);
    files.values_[slot] = EmptyValues(dict);
    for (std::size_t i = 0; i < dict.fields.size(); ++i) {
      const FieldDef& field = dict.fields[i];
      files.slots_[slot].push_back({static_cast<std::size_t>(dict.offsets[i]),
                                    static_cast<std::size_t>(StoredWidth(field)),
                                    StorageOf(field.type)});
    }
  }

  if (files.RecordsOnDisk(kCharter) > 0) {
    try {
      files.ReadRecord(kCharter + 1, kCharter, 1);
    } catch (const RunTimeError&) {
      throw ContextError(where + "cannot read the charter record of '" + context.dataDir +
                         DataFileName(kCharter) + ".DAT'");
    }
  }
  return files;
}

std::string_view FieldText(const FileValues& values, int field) {
  const auto i = static_cast<std::size_t>(field);
  return field >= 0 && i < values.fieldText.size() ? std::string_view(values.fieldText[i])
                                                   : std::string_view();
}

std::int16_t FieldInt(const FileValues& values, int field) {
  const auto i = static_cast<std::size_t>(field);
  return field >= 0 && i < values.fieldInt.size() ? values.fieldInt[i] : 0;
}

double FieldDouble(const FileValues& values, int field) {
  const auto i = static_cast<std::size_t>(field);
  return field >= 0 && i < values.fieldDouble.size() ? values.fieldDouble[i] : 0.0;
}

void DataFiles::ReadRecord(int channel, int file, int record) {
  if (file < 0 || file >= kFileCount || channel != file + 1) throw RunTimeError(kBadFileNumber);
  const auto slot = static_cast<std::size_t>(file);
  if (!fds_[slot]) throw RunTimeError(kBadFileNumber);
  if (record < 1) throw RunTimeError(kBadRecordNumber);

  const auto length = static_cast<std::size_t>(dictionary_.files[slot].recordLength);
  const std::string_view bytes = RecordBytes(file, record, length);
  FileValues& values = values_[slot];
  // Every text keeps its place and its room from one record to the next: the bytes are
  // copied over them, and nothing is allocated once the first record is in.
  values.recordBuffer.assign(bytes);
  const char* const from = values.recordBuffer.data();
  const std::vector<FieldSlot>& slots = slots_[slot];
  for (std::size_t at = 0; at < slots.size(); ++at) {
    const FieldSlot& field = slots[at];
    const std::string_view stored(from + field.offset, field.width);
    std::string& text = values.fieldText[at];
    if (text.size() == field.width) {
      std::memcpy(text.data(), stored.data(), field.width);
    } else {
      text.assign(stored);
    }
    switch (field.storage) {
      case Storage::kText:
      case Storage::kDate:
        break;
      case Storage::kDouble:
        values.fieldDouble[at] = DecodeDouble(stored);
        break;
      case Storage::kInteger:
        values.fieldInt[at] = DecodeInt16(stored);
        break;
    }
  }
}

std::string_view DataFiles::RecordBytes(int file, int record, std::size_t length) {
  const auto slot = static_cast<std::size_t>(file);
  const int fd = fds_[slot].get();
  const off_t start = static_cast<off_t>(record - 1) * static_cast<off_t>(length);

  // A file is read whole once at most until the images go: one too large, or one that
  // would not read whole, is read a record at a time from then on, and so is a file whose
  // image another file's has taken the place of.
  if (image_.file != file && !tried_[slot]) {
    tried_[slot] = true;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0 &&
        static_cast<std::uint64_t>(info.st_size) <= kImageBytes) {
      const auto size = static_cast<std::size_t>(info.st_size);
      auto bytes = std::make_unique_for_overwrite<char[]>(size);
      std::size_t got = 0;
      while (got < size) {
        const ssize_t n = ::pread(fd, bytes.get() + got, size - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      // A file that would not read whole is read a record at a time, which says what is
      // wrong with it at the record that meets it.
      if (got == size) image_ = Image{file, std::move(bytes), size};
    }
  }
  if (image_.file == file) {
    const auto at = static_cast<std::size_t>(start);
    if (at + length <= image_.size) return std::string_view(image_.bytes.get() + at, length);
    // Past the end, or a partial record there: as a read of the file would meet it.
    throw RunTimeError(kInputPastEnd);
  }

  // Not into the record's own buffer: a read that fails leaves the last record as it was.
  std::string& buffer = readBuffer_;
  buffer.resize(length);
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n =
        ::pread(fd, buffer.data() + got, length - got, start + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw RunTimeError(kDeviceIoError);
    }
    if (n == 0) throw RunTimeError(kInputPastEnd);
    got += static_cast<std::size_t>(n);
  }
  return buffer;
}

void DataFiles::ForgetImages() {
  image_ = Image{};
  tried_.fill(false);
}

long DataFiles::RecordsOnDisk(int file) const {
  if (file < 0 || file >= kFileCount) return 0;
  const auto slot = static_cast<std::size_t>(file);
  const int length = dictionary_.files[slot].recordLength;
  struct stat info {};
  if (!fds_[slot] || length <= 0 || ::fstat(fds_[slot].get(), &info) != 0) return 0;
  return static_cast<long>(info.st_size / length);
}

}  // namespace vevuz1
