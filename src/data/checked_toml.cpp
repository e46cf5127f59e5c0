#include "data/checked_toml.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "data/utf8_to_cp437.h"
#include "platform/unique_fd.h"
#include "shell/suite_context.h"

namespace vevuz1 {
namespace {

std::string ReadWholeFile(const std::string& path, std::string_view what) {
  const auto fail = [&](int error) {
    return ContextError("vevuz1: cannot read " + std::string(what) + " '" + path +
                        "': " + std::strerror(error));
  };
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) throw fail(errno);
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
    root_ = toml::parse(text, path_);
  } catch (const toml::parse_error& e) {
    const toml::source_position& at = e.source().begin;
    // The parser quotes the character it met, which may be a line end or another control
    // character: shown as an escape, so that the message stays on its one line.
    std::string description;
    for (char c : e.description()) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 32 || byte == 127) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        description += c == '\n'   ? std::string("\\n")
                       : c == '\r' ? std::string("\\r")
                       : c == '\t' ? std::string("\\t")
                                   : std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
      } else {
        description.push_back(c);
      }
    }
    throw ContextError("vevuz1: " + path_ + ":" + std::to_string(at.line) + ":" +
                       std::to_string(at.column) + ": " + description);
  }
}

void CheckedToml::Fail(const toml::node& node, const std::string& message) const {
  throw ContextError(Where(path_, node.source()) + message);
}

void CheckedToml::Fail(const toml::key& key, const std::string& message) const {
  throw ContextError(Where(path_, key.source()) + message);
}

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

const toml::table& CheckedToml::Table(const toml::node& node, const std::string& name) const {
  const toml::table* table = node.as_table();
  if (!table) Fail(node, "'" + name + "' must be a table");
  return *table;
}

std::int64_t CheckedToml::Integer(const toml::node& node, const std::string& name, std::int64_t lo,
                                  std::int64_t hi) const {
  const toml::value<std::int64_t>* value = node.as_integer();
  if (!value) Fail(node, "'" + name + "' must be an integer");
  const std::int64_t v = value->get();
  if (v < lo || v > hi) {
    std::ostringstream range;
    if (hi == INT64_MAX) {
      range << lo << " or more";
    } else {
      range << lo << " to " << hi;
    }
    Fail(node, "'" + name + "' must be " + range.str() + ", not " + std::to_string(v));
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
  std::optional<std::string> bytes = Utf8ToCp437(String(node, name), &missing);
  if (!bytes) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
    Fail(node, "'" + name + "' holds " + code + ", which code page 437 does not have");
  }
  return *bytes;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Relative(const std::string& folder, const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  return folder + path;
}

}  // namespace vevuz1
