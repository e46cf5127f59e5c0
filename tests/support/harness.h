#pragma once
// In-process runs of the program on the headless backend: a scratch folder for the
// snapshots and the event log, the backend and platform built from a key script, and
// the snapshot files read back for comparison.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "support/temp_dir.h"

namespace vevuz1::testing {

// The whole file, or "" when it is not there.
inline std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The scratch folder of a key script run: snapshots go to dir/snapshots, the event log to
// dir/events.log, and both are read back from there.
struct RunFolder {
  // With pointerFollowsHand the pointer is a real terminal's, which the program cannot move.
  HeadlessOptions Options(bool pointerFollowsHand = false) const {
    return {dir / "snapshots", dir / "events.log", pointerFollowsHand};
  }

  std::string SnapshotPath(std::string_view name, std::string_view suffix) const {
    return dir / ("snapshots/" + std::string(name) + std::string(suffix));
  }
  bool HasSnapshot(std::string_view name) const {
    return std::filesystem::exists(SnapshotPath(name, ".txt"));
  }
  std::string Txt(std::string_view name) const { return ReadFileText(SnapshotPath(name, ".txt")); }
  std::string Attr(std::string_view name) const {
    return ReadFileText(SnapshotPath(name, ".attr"));
  }
  std::string State(std::string_view name) const {
    return ReadFileText(SnapshotPath(name, ".state"));
  }
  std::string EventLog() const { return ReadFileText(dir / "events.log"); }

  TempDir dir;
};

// A key script run: the backend and the platform on it, writing into the run's folder.
struct Harness : RunFolder {
  explicit Harness(std::string_view script, bool pointerFollowsHand = false)
      : backend(HeadlessBackend::FromScript(script, Options(pointerFollowsHand))),
        platform(backend) {}

  HeadlessBackend backend;
  Platform platform;
};

// The backend of a harness on its own, for a program fixture to build the platform and
// the program on: TestProgram<HarnessBackend>. Its folder is made first, as the backend
// writes into it from the start.
class HarnessBackend : public RunFolder, public HeadlessBackend {
 public:
  explicit HarnessBackend(std::string_view script, bool pointerFollowsHand = false)
      : HeadlessBackend(ParseKeyScript(script), Options(pointerFollowsHand)) {}
};

namespace harness_detail {

inline std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Characters, not bytes: a dump row holds 80 characters of up to three bytes each.
inline std::size_t Width(std::string_view line) {
  std::size_t n = 0;
  for (char c : line)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// The column (from 1) of the first character in which a and b differ.
inline std::size_t FirstDifference(std::string_view a, std::string_view b) {
  std::size_t column = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if ((static_cast<unsigned char>(a[i]) & 0xC0) != 0x80) ++column;
    if (a[i] != b[i]) return column == 0 ? 1 : column;
  }
  return column + 1;
}

}  // namespace harness_detail

// Compares a .txt dump with the screen a test expects, written as 25 lines of text. A
// first line break right after the opening of a raw string is ignored, and a line may
// leave out its trailing blanks. On failure the message names every row that differs
// and shows both versions of it.
inline ::testing::AssertionResult ScreenMatches(std::string_view expected, std::string_view dump) {
  using harness_detail::Lines;
  using harness_detail::Width;
  if (expected.starts_with('\n')) expected.remove_prefix(1);
  std::vector<std::string> want = Lines(expected);
  const std::vector<std::string> got = Lines(dump);
  if (want.size() != Screen::kRows) {
    return ::testing::AssertionFailure()
           << "the expected screen has " << want.size() << " lines, not " << Screen::kRows;
  }
  if (got.size() != Screen::kRows) {
    return ::testing::AssertionFailure()
           << "the dump has " << got.size() << " lines, not " << Screen::kRows;
  }
  std::ostringstream diff;
  int bad = 0;
  for (int row = 0; row < Screen::kRows; ++row) {
    std::string& line = want[row];
    const std::size_t width = Width(line);
    if (width > Screen::kCols) {
      diff << "row " << row + 1 << ": the expected line has " << width << " characters\n";
      ++bad;
      continue;
    }
    line.append(Screen::kCols - width, ' ');
    if (line == got[row]) continue;
    ++bad;
    diff << "row " << row + 1 << ", from column " << harness_detail::FirstDifference(line, got[row])
         << ":\n"
         << "  expected |" << line << "|\n"
         << "  actual   |" << got[row] << "|\n";
  }
  if (bad == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << bad << (bad == 1 ? " row differs\n" : " rows differ\n") << diff.str();
}

}  // namespace vevuz1::testing
