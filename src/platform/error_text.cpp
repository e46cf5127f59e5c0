/*
 * Turns numeric failures into the words an operator reads, along two separate paths. A BASIC
 * run-time number goes through ErrorText, which cuts it to a byte and asks ErrorMessageText for an
 * entry of a table built at compile time. A DOS file code goes through FileErrorText, which joins
 * code, path and the suffix picked by ErrorWords. No state is kept between calls.
 */
#include "platform/error_text.h"

#include <array>
#include <cstdio>

#include "platform/dos_files.h"
#include "platform/text_services.h"

namespace vevuz1 {

namespace {

// The highest number in the table. It sizes the array, bounds the lookup and decides whether
// ErrorText adds words, so a new entry above it needs this raised first.
constexpr int kLastNumber = 89;

constexpr std::array<std::string_view, kLastNumber + 1> MakeTable() {
  std::array<std::string_view, kLastNumber + 1> t{};
  // Gaps in the numbering, such as 15 or 21, keep this blank, so ErrorText(15) gives "Error: 15"
  // followed by two blanks.
  for (auto& text : t) text = " ";
  t[1] = "NEXT without FOR";
  t[2] = "Syntax error";
  t[3] = "RETURN without GOSUB";
  t[4] = "Out of DATA";
  t[5] = "Illegal function call";
  t[6] = "Overflow";
  t[7] = "Out of memory";
  t[8] = "Label not defined";
  t[9] = "Subscript out of range";
  t[10] = "Duplicate definition";
  t[11] = "Division by zero";
  t[12] = "Illegal in direct mode";
  t[13] = "Type mismatch";
  t[14] = "Out of string space";
  t[16] = "String formula too complex";
  t[17] = "Cannot continue";
  t[18] = "Function not defined";
  t[19] = "No RESUME";
  t[20] = "RESUME without error";
  t[24] = "Device timeout";
  t[25] = "Device fault";
  t[26] = "FOR without NEXT";
  t[27] = "Out of paper";
  t[29] = "WHILE without WEND";
  t[30] = "WEND without WHILE";
  t[33] = "Duplicate label";
  t[35] = "Subprogram not defined";
  t[37] = "Argument-count mismatch";
  t[38] = "Array not defined";
  t[40] = "Variable required";
  t[50] = "FIELD overflow";
  t[51] = "Internal error";
  t[52] = "Bad file name or number";
  t[53] = "File not found";
  t[54] = "Bad file mode";
  t[55] = "File already open";
  t[56] = "FIELD statement active";
  t[57] = "Device I/O error";
  t[58] = "File already exists";
  t[59] = "Bad record length";
  t[61] = "Disk full";
  t[62] = "Input past end of file";
  t[63] = "Bad record number";
  t[64] = "Bad file name";
  t[67] = "Too many files";
  t[68] = "Device unavailable";
  t[69] = "Communication-buffer overflow";
  t[70] = "Permission denied";
  t[71] = "Disk not ready";
  t[72] = "Disk-media error";
  t[73] = "Feature unavailable";
  t[74] = "Rename across disks";
  t[75] = "Path/File access error";
  t[76] = "Path not found";
  t[80] = "Feature removed";
  t[81] = "Invalid name";
  t[82] = "Table not found";
  t[83] = "Index not found";
  t[84] = "Invalid column";
  t[85] = "No current record";
  t[86] = "Duplicate value for unique index";
  t[87] = "Invalid operation on null index";
  t[88] = "Database needs repair";
  t[89] = "Insufficient ISAM buffers";
  return t;
}

// The views point at string literals, so a text handed out stays valid for the whole run.
constexpr auto kTexts = MakeTable();

// Only the codes an operator can do something about get words; the rest show the
// number alone.
const char* ErrorWords(int code) {
  switch (code) {
    case kDosShortTransfer:
      return " - DISK FULL";
    case kDosFileNotFound:
      return " - NOT FOUND";
    case kDosPathNotFound:
      return " - PATH NOT FOUND";
    case kDosTooManyOpenFiles:
      return " - TOO MANY DOS FILES";
    case kDosAccessDenied:
      return " - ACCESS DENIED";
    case kDosInvalidHandle:
      return " - BAD HANDLE";
    case kDosInvalidDrive:
      return " - INVALID DRIVE";
    // An empty suffix lets FileErrorText append the result without a test; the message then ends
    // with the path.
    default:
      return "";
  }
}

}  // namespace

std::string_view ErrorMessageText(int number) {
  // The test comes before the cast, which would turn a negative number into a huge index.
  if (number < 0 || number > kLastNumber) return " ";
  return kTexts[static_cast<std::size_t>(number)];
}

std::string ErrorText(int number) {
  // 309 becomes 53, and -1 becomes 255, which has no text. The result is 0 to 255, so three digits
  // and the terminator fit the buffer.
  const int shown = number & 0xFF;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%3d", shown);
  std::string text = "Error:";
  text += digits;
  if (shown <= kLastNumber) {
    text += ' ';
    text += ErrorMessageText(shown);
  }
  return text;
}

std::string FileErrorText(int code, std::string_view path) {
  // The code is used whole here, not cut to a byte as in ErrorText.
  return " ERROR no" + SignedText(code) + " on File: " + std::string(path) + ErrorWords(code);
}

}  // namespace vevuz1
