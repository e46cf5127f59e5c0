#pragma once
// The program's own files (master record, index files, the spool file, form templates,
// help files) reached through handles with DOS error codes, on POSIX. Every operation
// returns its code, 0 meaning success, and never throws for a file's failure; callers
// word the codes for the operator. Results come back through reference arguments.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/far_array.h"
#include "platform/unique_fd.h"

namespace vevuz1 {

// DOS error codes met on this system. -1 stands for a short transfer: a disk full on
// writing, the end of the file on a far read.
inline constexpr int kDosShortTransfer = -1;
inline constexpr int kDosInvalidFunction = 1;
inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosTooManyOpenFiles = 4;
inline constexpr int kDosAccessDenied = 5;
inline constexpr int kDosInvalidHandle = 6;
inline constexpr int kDosInvalidAccess = 12;
inline constexpr int kDosInvalidDrive = 15;
inline constexpr int kDosNotSameDevice = 17;
inline constexpr int kDosNoMoreFiles = 18;
inline constexpr int kDosGeneralFailure = 31;
inline constexpr int kDosSharingViolation = 32;
inline constexpr int kDosFileExists = 80;

// The DOS error code that stands for a POSIX errno value; unknown values are a general
// failure.
int DosErrorFromErrno(int err);

// An open file: closes itself when it goes away. Keeps the path for messages.
class FileHandle {
 public:
  FileHandle() = default;
  FileHandle(UniqueFd fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}
  FileHandle(FileHandle&&) noexcept = default;
  FileHandle& operator=(FileHandle&&) noexcept = default;

  int fd() const { return fd_.get(); }
  bool valid() const { return fd_.valid(); }
  const std::string& path() const { return path_; }
  // Hands the descriptor over; the handle is closed afterwards.
  UniqueFd TakeFd() {
    ahead_.clear();
    aheadPos_ = 0;
    return std::move(fd_);
  }

 private:
  friend void FileReadLine(FileHandle&, std::span<char>, long&, int&);
  friend int SyncReadAhead(FileHandle& handle);
  friend int FileRewind(FileHandle& handle);

  UniqueFd fd_;
  std::string path_;
  // Bytes FileReadLine has read from the file but not yet handed out: reading a line at a
  // time would otherwise cost a read and a seek back per line. Every other operation
  // first gives them back to the file (SyncReadAhead), so the file position is always
  // that of the last line handed out.
  std::vector<char> ahead_;
  std::size_t aheadPos_ = 0;
};

// Moves the file position back over bytes read ahead and not handed out; a DOS error code.
int SyncReadAhead(FileHandle& handle);

// Opens an existing file; access 0 read, 1 write, 2 read and write (else code 12). A
// directory gives 5 as on DOS. POSIX has no share modes that other programs would
// respect, so `sharing` is accepted and has no effect.
int FileOpen(const std::string& name, int access, int sharing, FileHandle& out);
// Closes the handle (6 for one that is not open); the handle is closed afterwards in
// any case.
int FileClose(FileHandle& handle);
// Reads up to the buffer's length; fewer bytes at the end of the file is no error.
int FileRead(FileHandle& handle, std::span<std::uint8_t> buffer, long& count);
// Transfer `bytes` bytes into / out of the far array from byte `offset` on. A transfer
// of fewer bytes than asked gives -1, with `done` still telling the bytes moved. A range
// outside the array throws RunTimeError 9: that is the caller's fault, not the file's.
int FileReadFar(FileHandle& handle, FarArray& array, std::size_t offset, long bytes, long& done);
int FileWriteFar(FileHandle& handle, const FarArray& array, std::size_t offset, long bytes,
                 long& done);
// -1 when the file opens for reading (it is closed again), else 0.
int FileExists(const std::string& name);
// The size in bytes; the file position does not move.
int FileSize(FileHandle& handle, std::int64_t& size);
// Reads as many bytes as the buffer holds. Up to a CR LF among them: length = the bytes
// before the CR, the position is set just after the LF, status 0. No CR LF: length =
// the bytes read, status -1 when they were fewer than the buffer (the end of the file),
// else 0, so a long line comes back in pieces. A DOS error: length 0, status its code.
void FileReadLine(FileHandle& handle, std::span<char> buffer, long& length, int& status);
// Creates a new output file, mode 0600. An existing regular file of that name is removed
// first and the file is made afresh, so nothing planted there is followed or written
// through: a symbolic link or anything else but a regular file in the way gives 80.
int FileCreate(const std::string& name, FileHandle& out);
// How FileCreateNameless makes its file.
enum class NamelessWay {
  kBest,         // O_TMPFILE, or a name removed at once where the file system lacks it
  kRemovedName,  // always the name removed at once
};
// Creates a file in `folder` that has no name there: mode 0600, open for reading and
// writing through this handle alone. No other process can open, replace or remove it, a
// file of any name already in the folder is never touched, and the file is gone when the
// handle closes, however the program ends. The handle's path is the folder. Codes as for
// FileCreate: 3 for a folder that is not there, 5 when it may not be written.
int FileCreateNameless(const std::string& folder, FileHandle& out,
                       NamelessWay way = NamelessWay::kBest);
// Moves the file position back to the start of the file; a DOS error code.
int FileRewind(FileHandle& handle);
// Writes all of data; a disk that fills up on the way gives -1.
int FileWrite(FileHandle& handle, std::string_view data);
int FileDelete(const std::string& name);

}  // namespace vevuz1
