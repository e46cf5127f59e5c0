#include "ui/load_help_topics.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "platform/run_time_error.h"

namespace vevuz1 {
namespace {

constexpr std::int64_t kBlockBytes = 16384;

// The file's size in records, to the nearest whole number with a half going to the even
// neighbour, as the suite's other programs round it.
std::int64_t NearestRecords(std::int64_t size) {
  std::int64_t records = size / kHelpRecordLength;
  const std::int64_t rest = size % kHelpRecordLength;
  if (rest * 2 > kHelpRecordLength || (rest * 2 == kHelpRecordLength && records % 2 == 1))
    ++records;
  return records;
}

int SignedWord(int low, int high) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

}  // namespace

HelpRecords::HelpRecords(FarArray data, std::size_t loaded)
    : data_(std::move(data)), loaded_(std::min(loaded, data_.size())) {}

int HelpRecords::Byte(long k, int offset) const {
  if (k < 1 || offset < 0 || offset >= kHelpRecordLength) return -1;
  const auto index = static_cast<unsigned long long>(k - 1);
  if (index > loaded_ / kHelpRecordLength) return -1;
  const unsigned long long at = index * kHelpRecordLength + static_cast<unsigned>(offset);
  if (at >= loaded_) return -1;
  return data_.data()[at];
}

std::string HelpRecords::Text(long k, int offset, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) {
    const int byte = Byte(k, offset + i);
    text.push_back(byte < 0 ? ' ' : static_cast<char>(byte));
  }
  return text;
}

int HelpRecords::Word(long k, int offset) const {
  const int low = Byte(k, offset), high = Byte(k, offset + 1);
  return SignedWord(std::max(low, 0), std::max(high, 0));
}

HelpTopics LoadHelpTopics(FileHandle& file, std::int64_t availableBytes) {
  HelpTopics topics;
  std::int64_t size = 0;
  if (FileSize(file, size) != 0) size = 0;

  // Only as much of record 0 as the size promises: a terminal or a pipe in the file's
  // place reports no size, and reading it would wait for input that never comes.
  std::array<std::uint8_t, kHelpRecordLength> first{};
  long got = 0;
  const auto want = static_cast<std::size_t>(std::clamp<std::int64_t>(size, 0, kHelpRecordLength));
  if (want > 0) FileRead(file, std::span(first.data(), want), got);
  topics.topicCount = SignedWord(first[0], first[1]);

  const std::int64_t needed = NearestRecords(size) * kHelpRecordLength;
  if (needed > availableBytes) {
    FileClose(file);
    topics.status = HelpTopics::Status::kNoMemory;
    return topics;
  }
  const std::int64_t capacity =
      needed > kBlockBytes ? (needed / kBlockBytes + 1) * kBlockBytes : needed;
  FarArray data;
  try {
    data.Allocate(static_cast<std::size_t>(capacity));
  } catch (const RunTimeError&) {
    FileClose(file);
    topics.status = HelpTopics::Status::kNoMemory;
    return topics;
  }

  std::size_t loaded = 0;
  for (std::int64_t offset = 0; offset < capacity; offset += kBlockBytes) {
    const long bytes = static_cast<long>(std::min(kBlockBytes, capacity - offset));
    long done = 0;
    const int code = FileReadFar(file, data, static_cast<std::size_t>(offset), bytes, done);
    loaded += static_cast<std::size_t>(std::max(done, 0L));
    if (code == kDosShortTransfer) break;  // the end of the file
    if (code != 0) {
      topics.readError = code;
      break;
    }
  }
  FileClose(file);
  topics.records = HelpRecords(std::move(data), loaded);
  return topics;
}

}  // namespace vevuz1
