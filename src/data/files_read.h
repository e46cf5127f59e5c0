#pragma once
// The files the program reads: the context file, the dictionary, the help file, the
// master record, the data and index files and the form templates. A printer that is one of
// them would have the reports appended to a league file, so such a printer is refused.

#include <string>
#include <vector>

#include "data/suite_context.h"
#include "platform/printer.h"

namespace vevuz1 {

// Their paths, as far as the context names them; the form templates as the data folder
// holds them now.
std::vector<std::string> FilesTheProgramReads(const SuiteContext& context);

// The identities of those of them that are there.
std::vector<FileIdentity> IdentitiesOfFilesRead(const SuiteContext& context);

// Which of those files the printer device `device` is, when it is a path to one of them;
// "" otherwise.
std::string PrinterIsFileRead(const SuiteContext& context, const std::string& device);

// Throws ContextError, one line naming both, when the printer device is a path to one of
// the files the program reads.
void CheckPrinterIsNoFileRead(const SuiteContext& context);

}  // namespace vevuz1
