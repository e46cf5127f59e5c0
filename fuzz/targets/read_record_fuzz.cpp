// The data file reader on any bytes, against the built-in league dictionary and against a
// small fuzzed dictionary (any type codes, widths 1 to 40).
//
// Invariants: a data file the dictionary does not fit is refused at open with one
// ContextError line; an accepted one gives every record from 1 to the last, each field's
// text being exactly its stored bytes at its offset and every value list as long as the
// dictionary; a record number below 1 is error 63, one past the end 62, a wrong channel
// 52; and nothing else escapes.

#include <algorithm>
#include <string>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "fuzz_support.h"

namespace vevuz1::fuzz {
namespace {

constexpr long kMaxRecordsRead = 64;

// A dictionary of the chosen file made of fuzzed field definitions.
FileDictionary FuzzedFile(Bytes& in) {
  FileDictionary file;
  file.lastField = in.Byte() % 12;
  file.entryLength = in.Range(3, 76);
  file.fields.resize(static_cast<std::size_t>(file.lastField) + 1);
  for (FieldDef& field : file.fields) {
    field.type = static_cast<std::int16_t>(in.Word());
    field.width = 1 + in.Byte() % 40;
    field.formWidth = in.Byte();
    field.name = "F";
  }
  file.Layout();
  return file;
}

int ErrorOf(DataFiles& files, int channel, int file, int record) {
  try {
    files.ReadRecord(channel, file, record);
  } catch (const RunTimeError& e) {
    CheckErrorNumber(e);
    return e.number();
  }
  return 0;
}

void CheckRecord(const DataFiles& files, int file, std::string_view bytes, long record) {
  const FileDictionary& dict = files.dictionary().files[static_cast<std::size_t>(file)];
  const FileValues& v = files.values(file);
  const auto length = static_cast<std::size_t>(dict.recordLength);
  Require(v.recordBuffer == bytes.substr(static_cast<std::size_t>(record - 1) * length, length),
          "the record buffer is not the record's bytes");
  const std::size_t count = dict.fields.size();
  Require(
      v.fieldText.size() == count && v.fieldInt.size() == count && v.fieldDouble.size() == count,
      "value lists of another length than the dictionary");
  for (std::size_t i = 0; i < count; ++i) {
    const auto width = static_cast<std::size_t>(StoredWidth(dict.fields[i]));
    Require(v.fieldText[i] == std::string_view(v.recordBuffer)
                                  .substr(static_cast<std::size_t>(dict.offsets[i]), width),
            "field " + std::to_string(i) + "'s text is not its stored bytes");
  }
}

void ReadAll(const SuiteContext& ctx, int file, std::string_view bytes) {
  DataFiles files = DataFiles::Open(ctx);
  const int channel = file + 1;
  const long records = files.RecordsOnDisk(file);
  const long length = files.dictionary().files[static_cast<std::size_t>(file)].recordLength;
  Require(records == static_cast<long>(bytes.size()) / length, "RecordsOnDisk miscounts");
  Require(ErrorOf(files, channel, file, 0) == 63, "record 0 is not a bad record number");
  Require(ErrorOf(files, channel, file, -32768) == 63, "a negative record is not error 63");
  Require(ErrorOf(files, channel % kFileCount + 1, file, 1) == 52, "a wrong channel read");
  for (long r = 1; r <= std::min(records, kMaxRecordsRead); ++r) {
    Require(ErrorOf(files, channel, file, static_cast<int>(r)) == 0, "a record on disk failed");
    CheckRecord(files, file, bytes, r);
  }
  if (records > kMaxRecordsRead) {
    Require(ErrorOf(files, channel, file, static_cast<int>(records)) == 0, "the last record");
    CheckRecord(files, file, bytes, records);
  }
  Require(ErrorOf(files, channel, file, static_cast<int>(records + 1)) == 62,
          "a read past the end is not error 62");
}

}  // namespace
}  // namespace vevuz1::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vevuz1;
  using namespace vevuz1::fuzz;
  static ScratchDir scratch;
  static const bool ready = [] {
    for (int f = 0; f < kFileCount; ++f)
      WriteFile(scratch / (DataFileName(f) + std::string(".DAT")), "");
    return true;
  }();
  (void)ready;

  Bytes in(data, size);
  const int file = in.Byte() % kFileCount;
  const std::uint8_t mode = in.Byte();
  SuiteContext ctx;
  ctx.contextFile = scratch / "SUITE.TOML";
  ctx.dataDir = scratch.path() + "/";
  ctx.dictionary = BuiltInDictionary();
  if (mode & 1) ctx.dictionary.files[static_cast<std::size_t>(file)] = FuzzedFile(in);
  std::string bytes = in.Rest();
  const auto length =
      static_cast<std::size_t>(ctx.dictionary.files[static_cast<std::size_t>(file)].recordLength);
  // Mostly whole records; now and then a size the dictionary does not fit.
  if (mode & 2) bytes.resize(bytes.size() / length * length);

  const std::string path = scratch / (DataFileName(file) + std::string(".DAT"));
  WriteFile(path, bytes);
  if (ReadOrRefuse([&] { ReadAll(ctx, file, bytes); }))
    Trace(std::string(DataFileName(file)) + ": " + std::to_string(bytes.size() / length) +
          " records read");
  WriteFile(path, "");
  return 0;
}
