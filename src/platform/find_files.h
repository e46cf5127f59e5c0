#pragma once
// Directory searches with DOS wildcards. A search is a value: saving it is a copy, so a
// nested search cannot disturb one that is under way.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vevuz1 {

// DOS attribute bits as FoundAttr reports them.
inline constexpr int kAttrReadOnly = 0x01;
inline constexpr int kAttrHidden = 0x02;
inline constexpr int kAttrDirectory = 0x10;
inline constexpr int kAttrArchive = 0x20;

// DOS wildcard match without regard to case: '*' any run of characters, '?' exactly one.
// A pattern ending in ".*" also matches a name without a dot, so "*.*" matches every name
// and "PL*.*" matches "PLAYER".
bool WildcardMatch(std::string_view pattern, std::string_view name);

class FindState {
 public:
  // pattern: a directory path and a wildcard ("/data/league/PL*.FRM"); without a '/' the
  // wildcard applies to the current directory. Attribute 0 lists regular files whose
  // names do not begin with '.'; with the directory bit (0x10) directories and dot-files
  // are listed as well, "." and ".." among them as DOS lists them. Entries come in byte order of
  // their names. error: 0 with the first entry found, 18 when nothing matches, 3 when the directory
  // does not exist.
  void FindFirst(const std::string& pattern, int attribute, int& error);
  // error: 0 with the next entry found, 18 when there is none left.
  void FindNext(int& error);

  // The name of the entry just found. DOS names are at most 12 characters (8.3); a longer
  // name on this system is matched the same way and reported whole, so the caller can
  // still open the file by it.
  std::string FoundName() const;
  // Its DOS attributes: 0x10 directory, 0x20 regular file, 0x01 no write permission for
  // anybody, 0x02 a name beginning with '.'.
  int FoundAttr() const;

  FindState SaveFindState() const { return *this; }
  void RestoreFindState(const FindState& saved) { *this = saved; }

 private:
  struct Entry {
    std::string name;
    int attr = 0;
  };
  std::vector<Entry> entries_;
  std::size_t next_ = 0;  // the entry after the one just found
};

}  // namespace vevuz1
