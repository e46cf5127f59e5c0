/*
 * Answers DOS-style searches from a list taken in one go. FindFirst reads the directory, filters
 * by wildcard and file type, sorts the names and then calls FindNext for the first result.
 * FindNext only moves next_ along the list, and FoundName and FoundAttr read the entry just before
 * it. Changes in the directory after FindFirst therefore do not show in a running search.
 */
#include "platform/find_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/dos_files.h"

namespace vevuz1 {

namespace {

// Folds ASCII letters only; other bytes must match exactly.
char Fold(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Glob matching with backtracking to the last '*': linear in practice and never
// exponential, whatever the pattern.
bool GlobMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, so that a '*' occurring in the name cannot use up the
    // pattern's star as a plain character.
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching resumes behind it. For
      // "A*C" against "ABC", the star first takes nothing, C fails against B, the star takes B,
      // and C matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (GlobMatch(pattern, name)) return true;
  if (pattern.size() >= 2 && pattern.ends_with(".*") && name.find('.') == std::string_view::npos) {
    return GlobMatch(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

void FindState::FindFirst(const std::string& pattern, int attribute, int& error) {
  entries_.clear();
  // 0 means that nothing has been found, so after a failed search FoundName is empty and FoundAttr
  // is 0.
  next_ = 0;

  const std::size_t slash = pattern.rfind('/');
  std::string directory = ".";
  std::string wildcard = pattern;
  if (slash != std::string::npos) {
    // For "/PL*" the part before the slash is empty, so the root must be named outright. Only the
    // last path part is a wildcard.
    directory = slash == 0 ? "/" : pattern.substr(0, slash);
    wildcard = pattern.substr(slash + 1);
  }

  std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
  if (!dir) {
    error = errno == ENOENT ? kDosPathNotFound : DosErrorFromErrno(errno);
    return;
  }
  const bool wantDirectories = (attribute & kAttrDirectory) != 0;
  const int dirFd = ::dirfd(dir.get());
  while (true) {
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared each round because the calls below may set it.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) {
        // A partial list is dropped rather than passed off as the full directory.
        entries_.clear();
        error = DosErrorFromErrno(errno);
        return;
      }
      break;
    }
    const std::string_view name = entry->d_name;
    const bool dotName = name.starts_with('.');
    if (dotName && !wantDirectories) continue;
    if (!WildcardMatch(wildcard, name)) continue;
    // Follows symbolic links, so a link counts as what it points at; a dangling link is
    // not listed.
    struct stat st {};
    // Looked up relative to the open directory, so no path is joined. A file deleted since it was
    // read is skipped.
    if (::fstatat(dirFd, entry->d_name, &st, 0) != 0) continue;
    int attr = 0;
    if (S_ISDIR(st.st_mode)) {
      if (!wantDirectories) continue;
      attr = kAttrDirectory;
    } else if (S_ISREG(st.st_mode)) {
      attr = kAttrArchive;
    } else {
      continue;
    }
    // Looks at the permission bits alone, so the answer does not depend on which user runs the
    // program.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attr |= kAttrReadOnly;
    if (dotName) attr |= kAttrHidden;
    entries_.push_back({std::string(name), attr});
  }
  // readdir promises no order.
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  // Steps to the first entry, or reports 18 when the list is empty.
  FindNext(error);
}

void FindState::FindNext(int& error) {
  if (next_ >= entries_.size()) {
    next_ = entries_.size() + 1;  // past the end: FoundName reports nothing
    error = kDosNoMoreFiles;
    return;
  }
  ++next_;
  error = 0;
}

std::string FindState::FoundName() const {
  if (next_ == 0 || next_ > entries_.size()) return {};
  return entries_[next_ - 1].name;
}

int FindState::FoundAttr() const {
  if (next_ == 0 || next_ > entries_.size()) return 0;
  return entries_[next_ - 1].attr;
}

}  // namespace vevuz1
