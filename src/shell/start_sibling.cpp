#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/dos_files.h"
#include "platform/run_time_error.h"
#include "platform/screen_ops.h"
#include "shell/hand_over.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "ui/abandon.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

// Where the hand-over file goes: the user's runtime folder, private to the user and
// emptied at logout, when there is one; else the temporary folder.
std::filesystem::path HandOverFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    std::error_code error;
    if (std::filesystem::is_directory(runtime, error)) return runtime;
  }
  return std::filesystem::temp_directory_path();
}

// The hand-over file: private to the user, named in the sibling's environment beside the
// mark that tells the sibling it may remove the file once read (docs/suite-files.md).
std::string WriteHandOver(const SuiteContext& ctx, const std::string& siblingPath) {
  std::string path = (HandOverFolder() / "vevuz1-context-XXXXXX.toml").string();
  const int fd = ::mkstemps(path.data(), 5);
  if (fd < 0) {
    throw RunTimeError::OnFile(kPathFileAccessError, siblingPath,
                               "cannot create the hand-over context file");
  }
  ::close(fd);
  try {
    WriteSuiteContext(ctx, path);
  } catch (...) {
    ::unlink(path.c_str());
    throw RunTimeError::OnFile(kPathFileAccessError, siblingPath,
                               "cannot write the hand-over context file");
  }
  return path;
}

}  // namespace

void StartSibling(Program& p, const char* siblingName) {
  const std::string name = siblingName;
  for (;;) {
    Screen& screen = p.screen();
    screen.cursor.row = 24;
    screen.cursor.col = 2;
    PrintText(screen, " Loading " + name + " .... ");

    const std::string siblingPath = p.ctx.programDir + name + ".EXE";
    p.ctx.currentPath = siblingPath;
    if (FileExists(siblingPath) == -1 || p.diskPrompts >= 3) {
      const std::string handOver = WriteHandOver(p.ctx, siblingPath);
      const int err =
          p.io.ReplaceWith(siblingPath, {{kContextVariable, handOver}, {kHandOverVariable, "1"}});
      ::unlink(handOver.c_str());
      throw RunTimeError::OnFile(kFileNotFound, siblingPath,
                                 "cannot start " + siblingPath + ": " + std::strerror(err));
    }
    const char drive = p.ctx.programDir.empty() ? '\0' : p.ctx.programDir.front();
    if (drive == 'A' || drive == 'B') {
      MessageBox(p.io, p.colours(),
                 " PUT DISK WITH `" + name + "' INTO `" + p.ctx.programDir + "' & RETRY ");
      ++p.diskPrompts;
      continue;
    }
    MessageBox(p.io, p.colours(),
               " PROGRAM FILE `" + name + "' NOT FOUND IN `" + p.ctx.programDir + "' ");
    throw Abandon{};
  }
}

}  // namespace vevuz1
