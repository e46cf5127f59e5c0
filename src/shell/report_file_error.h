#pragma once
// The messages of file operations that did not go through: the data layer reports what
// happened, these word it for the operator and wait in the message box.

#include <string>

namespace vevuz1 {

struct Program;
struct IndexLoad;
struct MasterLoad;

// Words a DOS error code of a file operation on `path` (FileErrorText); 0 shows nothing.
void ReportFileError(Program& p, int code, const std::string& path);

// Words an index that was not loaded whole: too little memory, with the most records that
// would fit, or the failed open or read.
void ReportIndexLoad(Program& p, const IndexLoad& load);

// Words a master record at `path` that would not open; a failed read is not told.
void ReportMasterLoad(Program& p, const MasterLoad& load, const std::string& path);

}  // namespace vevuz1
