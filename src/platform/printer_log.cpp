/*
 * Keeps a size-capped text log by rewriting it whole for each entry. AppendPrinterLog finds the
 * path, makes its folders, reads the old text, adds the entry, trims from the front and renames a
 * temporary file into place. ErrorTail separately bounds a stream's output to its last whole
 * lines. Failures are silent, and nothing here locks the log, so of two appends at once the later
 * rename wins.
 */
#include "platform/printer_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/unique_fd.h"
#include "platform/write_all.h"

namespace vevuz1 {
namespace {

// Makes every missing folder on the way, private to the user as the XDG folders are.
bool MakeFolders(const std::string& folder) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    // Acts only at a slash or the end: "/a/b" makes "/a", then "/a/b". Starting at 1 skips the
    // root slash.
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The old log, when it is a regular file of sensible size; a link is not read through.
std::string OldLog(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO, which the S_ISREG test then turns away.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd) return {};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > static_cast<off_t>(4 * kPrinterLogBytes)) {
    return {};
  }
  std::string text;
  char buffer[8192];
  ssize_t got;
  while ((got = ::read(fd.get(), buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

// Drops the oldest entries (each starts a line without indentation) until the text fits.
std::string Capped(std::string text) {
  while (text.size() > kPrinterLogBytes) {
    // The search starts at the excess, so one cut is enough: 10 bytes over, the first newline at
    // index 10 or later goes with all before it. Newlines followed by a space are passed over, as
    // they lie inside an entry.
    std::size_t next = text.find('\n', text.size() - kPrinterLogBytes);
    while (next != std::string::npos && next + 1 < text.size() && text[next + 1] == ' ') {
      next = text.find('\n', next + 1);
    }
    if (next == std::string::npos) return {};
    text.erase(0, next + 1);
  }
  return text;
}

}  // namespace

std::string PrinterLogPath() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
    return std::string(state) + "/vevuz1/printer.log";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/state/vevuz1/printer.log";
  return {};
}

void ErrorTail::Add(std::string_view bytes) {
  kept_.append(bytes);
  if (kept_.size() > kBytes) {
    kept_.erase(0, kept_.size() - kBytes);
    cut_ = true;
  }
}

std::string ErrorTail::Lines() const {
  std::string_view text = kept_;
  // Once bytes have been dropped, the kept text may begin mid-line, so everything through the
  // first newline goes; without a newline nothing is left.
  if (cut_) {
    const std::size_t end = text.find('\n');
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  std::string lines(text);
  if (!lines.empty() && lines.back() != '\n') lines.push_back('\n');
  return lines;
}

void AppendPrinterLog(std::string_view device, std::string_view ending, std::string_view lines) {
  const std::string path = PrinterLogPath();
  if (path.empty()) return;
  const std::string folder = path.substr(0, path.rfind('/'));
  if (!MakeFolders(folder)) return;

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  std::string entry =
      std::string(when) + " " + std::string(device) + ": " + std::string(ending) + "\n";
  for (std::size_t at = 0; at < lines.size();) {
    std::size_t end = lines.find('\n', at);
    if (end == std::string_view::npos) end = lines.size();
    // The indent is what Capped relies on to tell these lines from the start of an entry.
    entry += "  " + std::string(lines.substr(at, end - at)) + "\n";
    at = end + 1;
  }
  const std::string text = Capped(OldLog(path) + entry);

  // Made in the log's own folder, because rename cannot cross file systems.
  std::string temp = folder + "/.printer.log-XXXXXX";
  UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd) return;
  // The order matters: the old log is replaced only after the write and close succeed. Release
  // gives up ownership first, so the descriptor is not closed twice.
  if (WriteAll(fd.get(), text) != 0 || ::close(fd.Release()) != 0 ||
      ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
  }
}

}  // namespace vevuz1
