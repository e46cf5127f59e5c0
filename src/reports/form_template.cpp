#include "reports/form_template.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>

#include "platform/dos_files.h"

namespace vevuz1 {
namespace {

constexpr std::size_t kReadBlock = 4096;

// Collects one line at a time; what lies past the form's width is never kept, so a
// line of any length costs no more than the width.
class LineStore {
 public:
  explicit LineStore(std::vector<std::string>& lines) : lines_(lines) {}

  // false once the store is full: the line that found it full is not kept, and nothing
  // after it need be read.
  bool Add(std::string& line) {
    if (IsFormComment(line)) {
      line.clear();
      return true;
    }
    if (lines_.size() >= kFormLineLimit) return false;
    line.resize(kFormLineWidth, ' ');
    lines_.push_back(std::move(line));
    line.clear();
    return true;
  }

 private:
  std::vector<std::string>& lines_;
};

}  // namespace

bool IsFormComment(const std::string& line) {
  return line.starts_with('\'') || line.starts_with("REM") || line.starts_with("rem");
}

int ReadFormTemplate(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  FileHandle file;
  if (const int code = FileOpen(path, 0, 0, file); code != 0) return code;
  struct stat info {};
  if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return kDosAccessDenied;

  LineStore store(lines);
  std::array<std::uint8_t, kReadBlock> block{};
  std::string line;
  bool started = false;  // bytes of a line not yet ended
  bool afterCr = false;  // an LF right after a CR ends nothing more
  for (;;) {
    long count = 0;
    if (const int code = FileRead(file, block, count); code != 0) return code;
    if (count <= 0) break;
    for (long i = 0; i < count; ++i) {
      const char c = static_cast<char>(block[static_cast<std::size_t>(i)]);
      if (afterCr) {
        afterCr = false;
        if (c == '\n') continue;
      }
      if (c == '\r' || c == '\n') {
        afterCr = c == '\r';
        started = false;
        if (!store.Add(line)) return 0;
        continue;
      }
      started = true;
      if (line.size() < kFormLineWidth) line += c;
    }
  }
  if (started) store.Add(line);
  return 0;
}

}  // namespace vevuz1
