/*
 * Gathers the paths of the files the program reads and tells whether a printer device points at
 * one of them. The path list feeds both the identity list and the printer test, and
 * CheckPrinterIsNoFileRead turns a match into a ContextError. Paths are listed whether or not the
 * files exist, so the callers skip those stat cannot find. Nothing is kept between calls, and the
 * data folder is scanned afresh each time.
 */
#include "data/files_read.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <string_view>

#include "data/dictionary.h"
#include "platform/find_files.h"
#include "platform/printer_device.h"

namespace vevuz1 {
namespace {

// The patterns the forms run lists templates by.
constexpr std::string_view kFormPatterns[] = {"PL*.FRM", "AD*.FRM", "SP*.FRM"};

// unique_ptr runs its deleter only on a non-null pointer, so closedir is not called after a failed
// opendir.
struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

std::vector<std::string> FilesTheProgramReads(const SuiteContext& c) {
  std::vector<std::string> paths = {c.contextFile, c.helpFile + ".DAT", c.dataDir + c.masterFile};
  if (!c.dictionaryFile.empty()) paths.push_back(c.dictionaryFile);
  for (int file = 0; file < kFileCount; ++file) {
    for (const char* kind : {".DAT", ".DBI"})
      paths.push_back(c.dataDir + DataFileName(file) + kind);
  }
  if (const std::unique_ptr<DIR, DirCloser> dir(::opendir(c.dataDir.c_str())); dir) {
    while (const dirent* entry = ::readdir(dir.get())) {
      for (std::string_view pattern : kFormPatterns) {
        // The break lists an entry once, however many patterns it matches.
        if (WildcardMatch(pattern, entry->d_name)) {
          paths.push_back(c.dataDir + entry->d_name);
          break;
        }
      }
    }
  }
  return paths;
}

std::vector<FileIdentity> IdentitiesOfFilesRead(const SuiteContext& context) {
  std::vector<FileIdentity> identities;
  for (const std::string& path : FilesTheProgramReads(context)) {
    struct stat st {};
    if (!path.empty() && ::stat(path.c_str(), &st) == 0)
      identities.push_back({st.st_dev, st.st_ino});
  }
  return identities;
}

std::string PrinterIsFileRead(const SuiteContext& context, const std::string& device) {
  // A path printer appends to its file, a PDF printer replaces its file.
  const PrinterDevice parsed(device);
  if (!parsed.IsPath() && parsed.kind != PrinterDevice::Kind::kPdf) return "";
  struct stat printer {};
  // A target that stat cannot find matches none of the files, so it passes.
  if (::stat(parsed.target.c_str(), &printer) != 0) return "";
  for (const std::string& path : FilesTheProgramReads(context)) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) continue;
    // Device and inode together identify a file, so a link or another spelling of the path still
    // matches.
    if (st.st_dev == printer.st_dev && st.st_ino == printer.st_ino) return path;
  }
  return "";
}

void CheckPrinterIsNoFileRead(const SuiteContext& context) {
  const std::string path = PrinterIsFileRead(context, context.printerDevice);
  if (path.empty()) return;
  throw ContextError("vevuz1: " + context.contextFile + ": printer.device '" +
                     context.printerDevice + "' is '" + path +
                     "', a file vevuz1 reads: the reports would be written into it");
}

}  // namespace vevuz1
