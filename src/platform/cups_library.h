#pragma once
// libcups, loaded at run time the first time a CUPS queue is used, and only then. Linked in,
// it would bring some thirty more shared libraries (TLS, Kerberos, Avahi, D-Bus ...) into
// every start of the program, though most leagues print to a file or a command; and a
// machine without it could not start the program at all. The headers give the types and
// the signatures, so every call is checked as if linked.

#include <cups/cups.h>

#include <optional>
#include <string>

namespace vevuz1 {

// The entry points the CUPS printer uses.
#define VEVUZ1_CUPS_ENTRY_POINTS(X) \
  X(cupsAddOption)                  \
  X(cupsCancelDestJob)              \
  X(cupsCopyDestInfo)               \
  X(cupsCreateDestJob)              \
  X(cupsEncryption)                 \
  X(cupsFinishDestDocument)         \
  X(cupsFreeDestInfo)               \
  X(cupsFreeDests)                  \
  X(cupsFreeJobs)                   \
  X(cupsFreeOptions)                \
  X(cupsGetJobs2)                   \
  X(cupsGetNamedDest)               \
  X(cupsGetOption)                  \
  X(cupsLastError)                  \
  X(cupsLastErrorString)            \
  X(cupsServer)                     \
  X(cupsSetPasswordCB2)             \
  X(cupsStartDestDocument)          \
  X(cupsUser)                       \
  X(cupsWriteRequestData)           \
  X(httpClose)                      \
  X(httpConnect2)                   \
  X(httpError)                      \
  X(httpGetStatus)                  \
  X(httpSetTimeout)                 \
  X(ippPort)

struct CupsLibrary {
#define VEVUZ1_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  VEVUZ1_CUPS_ENTRY_POINTS(VEVUZ1_CUPS_POINTER)
#undef VEVUZ1_CUPS_POINTER
};

// The library under its ABI name.
inline constexpr const char* kCupsLibraryName = "libcups.so.2";

// Loads the library `file` and resolves every entry point: the table, or nothing with `why`
// (the loader's own words, or the entry point that is missing) when it cannot be had. A
// library that gives the table stays loaded: libcups keeps threads and state of its own
// for the life of the process.
std::optional<CupsLibrary> LoadCupsLibrary(const char* file, std::string& why);

// kCupsLibraryName, loaded and resolved once for the life of the program: the table, or
// null (and `why`, when asked for) as the first attempt found it, every time after it.
const CupsLibrary* Cups(std::string* why = nullptr);

}  // namespace vevuz1
