/*
 * Loads a small TOML file whole, parses it once and hands out its values through getters that
 * check type and range. A caller starts from the root table, rejects unknown keys table by table,
 * then passes each node with its dotted name to the getter for the wanted type. The getters send
 * their faults through Fail, which throws a ContextError with the path and the line, so a value
 * that is returned has passed its checks. Two helpers at the end resolve paths against the folder
 * of the file that names them.
 */
#include "data/checked_toml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "data/suite_context.h"
#include "data/utf8_to_cp437.h"
#include "platform/unique_fd.h"

namespace vevuz1 {
namespace {

std::string ReadWholeFile(const std::string& path, std::string_view what) {
  // Builds the exception without throwing it. The error number is passed as an argument, so errno
  // is read before the string building here could change it.
  const auto fail = [&](int error) {
    return ContextError("vevuz1: cannot read " + std::string(what) + " '" + path +
                        "': " + std::strerror(error));
  };
  // Non-blocking, so that a FIFO or a terminal named here cannot hold the start-up.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd) throw fail(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw fail(errno);
  // The checks use the open descriptor, so they concern the very file that is read below. A FIFO
  // opens at once in non-blocking mode and is turned away here.
  if (!S_ISREG(st.st_mode)) {
    throw ContextError("vevuz1: cannot read " + std::string(what) + " '" + path +
                       "': not a regular file");
  }
  // A context or dictionary file is a few kilobytes; a huge one is not one of them, and
  // reading it whole would only exhaust memory.
  constexpr off_t kLargest = 1 << 20;
  // Exactly 1048576 bytes still pass; one more is refused.
  if (st.st_size > kLargest) {
    throw ContextError("vevuz1: cannot read " + std::string(what) + " '" + path +
                       "': larger than 1 MiB");
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw fail(errno);
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // Checked again while reading, because the file may grow after fstat reported its size.
    if (text.size() > static_cast<std::size_t>(kLargest)) {
      throw ContextError("vevuz1: cannot read " + std::string(what) + " '" + path +
                         "': larger than 1 MiB");
    }
  }
  return text;
}

std::string Where(const std::string& path, const toml::source_region& source) {
  return "vevuz1: " + path + ":" + std::to_string(source.begin.line) + ": ";
}

}  // namespace

CheckedToml::CheckedToml(std::string path, std::string_view what) : path_(std::move(path)) {
  const std::string text = ReadWholeFile(path_, what);
  try {
    // The path goes to the parser as the source name; the line and column of a syntax error come
    // from the exception.
    root_ = toml::parse(text, path_);
  } catch (const toml::parse_error& e) {
    const toml::source_position& at = e.source().begin;
    throw ContextError("vevuz1: " + path_ + ":" + std::to_string(at.line) + ":" +
                       std::to_string(at.column) + ": " + std::string(e.description()));
  }
}

void CheckedToml::Fail(const toml::node& node, const std::string& message) const {
  throw ContextError(Where(path_, node.source()) + message);
}

void CheckedToml::Fail(const toml::key& key, const std::string& message) const {
  throw ContextError(Where(path_, key.source()) + message);
}

// Looks at the direct keys of one table and stops at the first stray one; nested tables need a
// call of their own. With the prefix "PLAYER." a stray key "x" is reported as 'PLAYER.x'.
void CheckedToml::RejectUnknown(const toml::table& table, std::string_view prefix,
                                const std::vector<std::string_view>& known) const {
  for (auto&& [key, node] : table) {
    bool found = false;
    for (std::string_view name : known) found = found || key.str() == name;
    if (found) continue;
    const std::string full = std::string(prefix) + std::string(key.str());
    Fail(key, std::string(node.is_table() ? "unknown table '" : "unknown key '") + full + "'");
  }
}

// The reference points into the parsed tree, so it must not outlive the object that owns the node.
const toml::table& CheckedToml::Table(const toml::node& node, const std::string& name) const {
  const toml::table* table = node.as_table();
  if (!table) Fail(node, "'" + name + "' must be a table");
  return *table;
}

// Both bounds are inclusive. A float is refused even when it is whole: 3.0 is no integer here.
std::int64_t CheckedToml::Integer(const toml::node& node, const std::string& name, std::int64_t lo,
                                  std::int64_t hi) const {
  const toml::value<std::int64_t>* value = node.as_integer();
  if (!value) Fail(node, "'" + name + "' must be an integer");
  const std::int64_t v = value->get();
  if (v < lo || v > hi) {
    std::ostringstream range;
    // INT64_MAX as the upper bound means no limit, so the message says "1 or more" instead of
    // printing the huge number.
    if (hi == INT64_MAX) {
      range << lo << " or more";
    } else {
      range << lo << " to " << hi;
    }
    Fail(node, "'" + name + "' must be " + range.str() + ", not " + std::to_string(v));
  }
  return v;
}

double CheckedToml::Number(const toml::node& node, const std::string& name, double lo,
                           double hi) const {
  double v = 0;
  if (const toml::value<std::int64_t>* integer = node.as_integer()) {
    v = static_cast<double>(integer->get());
  } else if (const toml::value<double>* real = node.as_floating_point()) {
    v = real->get();
  } else {
    Fail(node, "'" + name + "' must be a number");
  }
  // Written as a negated test so that NaN, which TOML allows, is refused too: every comparison
  // with it is false.
  if (!(v >= lo && v <= hi)) {
    std::ostringstream text;
    text << "'" << name << "' must be " << lo << " to " << hi << ", not " << v;
    Fail(node, text.str());
  }
  return v;
}

std::string CheckedToml::String(const toml::node& node, const std::string& name) const {
  const toml::value<std::string>* value = node.as_string();
  if (!value) Fail(node, "'" + name + "' must be a string");
  return value->get();
}

std::string CheckedToml::Bytes(const toml::node& node, const std::string& name) const {
  char32_t missing = 0;
  // On failure the converter leaves the character it could not map in missing, which the message
  // shows with at least four hex digits, such as U+20AC.
  std::optional<std::string> bytes = Utf8ToCp437(String(node, name), &missing);
  if (!bytes) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
    Fail(node, "'" + name + "' holds " + code + ", which code page 437 does not have");
  }
  return *bytes;
}

std::string CheckedToml::Path(const toml::node& node, const std::string& name) const {
  const toml::array* values = node.as_array();
  if (!values) return String(node, name);
  std::string bytes;
  // Each element goes through Integer under an indexed name, so a bad byte is reported as name[2].
  // Zero is refused because it would end the path early in a C string. [47, 97, 255] gives '/',
  // 'a' and the byte 255; an empty array gives an empty path.
  for (std::size_t i = 0; i < values->size(); ++i) {
    bytes.push_back(
        static_cast<char>(Integer(*values->get(i), name + "[" + std::to_string(i) + "]", 1, 255)));
  }
  return bytes;
}

// "/a/b.toml" gives "/a/" and "b.toml" gives "". Keeping the slash lets Relative join by plain
// concatenation.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder must be empty or end in '/', as FolderOf returns it, since no separator is added
// here.
std::string Relative(const std::string& folder, const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  return folder + path;
}

}  // namespace vevuz1
