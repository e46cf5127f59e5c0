#pragma once
// Reading the suite's TOML files (the context file, a dictionary file) so that every fault
// becomes one ContextError line naming the file, the line and the key.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

namespace vevuz1 {

class CheckedToml {
 public:
  // Reads and parses the file. `what` names it in the message when it cannot be read
  // ("context file", "dictionary file").
  CheckedToml(std::string path, std::string_view what);

  const std::string& path() const { return path_; }
  const toml::table& root() const { return root_; }

  // "vevuz1: PATH:LINE: message" for the place of `node`.
  [[noreturn]] void Fail(const toml::node& node, const std::string& message) const;
  [[noreturn]] void Fail(const toml::key& key, const std::string& message) const;

  // Every key of `table` must be one of `known`; `prefix` is the dotted name of the table
  // ("screen.") for the message, which calls a stray table a table and anything else a key.
  void RejectUnknown(const toml::table& table, std::string_view prefix,
                     const std::vector<std::string_view>& known) const;

  const toml::table& Table(const toml::node& node, const std::string& name) const;
  std::int64_t Integer(const toml::node& node, const std::string& name, std::int64_t lo,
                       std::int64_t hi) const;
  // An integer or a float, lo to hi.
  double Number(const toml::node& node, const std::string& name, double lo, double hi) const;
  std::string String(const toml::node& node, const std::string& name) const;
  // A string turned into code page 437 bytes.
  std::string Bytes(const toml::node& node, const std::string& name) const;
  // A path: a string, or for a path that is no UTF-8 text (a TOML string cannot hold it)
  // an array of its byte values, 1 to 255.
  std::string Path(const toml::node& node, const std::string& name) const;

 private:
  std::string path_;
  toml::table root_;
};

// The folder part of a path, with its '/', or "" for a bare file name.
std::string FolderOf(const std::string& path);
// `path` as seen from `folder` (the folder of the file that names it); absolute paths and
// the empty path stay as they are.
std::string Relative(const std::string& folder, const std::string& path);

}  // namespace vevuz1
