// The league's files are only ever read. One run of the program as a process goes through
// every menu on a league it may not write to; afterwards every file is as it was, byte for
// byte and in time, nothing was added, and the spool file came and went in the program
// folder without a trace. And the guard other tests use to say the same of their runs.

#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/unique_fd.h"
#include "support/harness.h"
#include "support/league_guard.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::FolderChanges;
using testing::FolderState;
using testing::LeagueGuard;
using testing::ReadFileText;
using testing::RecordFolder;

constexpr const char* kSpoolName = "JUNK.$$$";

// Dates every entry under folder back to 2001. A write by the program then moves a time
// for certain, even where the file system's clock ticks only every few milliseconds.
void AgeEverything(const std::string& folder) {
  const timespec old[2] = {{978307200, 0}, {978307200, 0}};
  std::vector<fs::path> paths{folder};
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    paths.push_back(entry.path());
  for (const fs::path& path : paths)
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

// Takes the write permission from everything under root except one folder (where the
// spool file has to go), and gives every entry its own mode back afterwards.
class ReadOnlyTree {
 public:
  ReadOnlyTree(const std::string& root, const fs::path& writable) {
    Take(root);
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
      if (it->path() == writable) {
        it.disable_recursion_pending();
        continue;
      }
      Take(it->path());
    }
  }
  ReadOnlyTree(const ReadOnlyTree&) = delete;
  ReadOnlyTree& operator=(const ReadOnlyTree&) = delete;
  ~ReadOnlyTree() {
    for (auto it = modes_.rbegin(); it != modes_.rend(); ++it)
      ::chmod(it->first.c_str(), it->second);
  }

 private:
  void Take(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return;
    const mode_t mode = st.st_mode & 07777;
    modes_.emplace_back(path, mode);
    ::chmod(path.c_str(), mode & ~static_cast<mode_t>(0222));
  }

  std::vector<std::pair<fs::path, mode_t>> modes_;
};

// Every write the kernel saw in a few folders: a file made, written, closed after writing,
// renamed, removed or given other attributes. A rewrite with the same bytes, a file that
// comes and goes and a file merely opened for writing all show, as root too.
class WriteWatch {
 public:
  struct Write {
    std::string folder;
    std::string name;
    std::uint32_t mask = 0;
  };

  explicit WriteWatch(const std::vector<std::string>& folders)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (!fd_) throw std::runtime_error(std::string("inotify: ") + std::strerror(errno));
    for (const std::string& folder : folders) {
      const int wd = ::inotify_add_watch(fd_.get(), folder.c_str(), kWrites);
      if (wd < 0) throw std::runtime_error("cannot watch " + folder + ": " + std::strerror(errno));
      folders_[wd] = folder;
    }
  }

  // What happened since the last call.
  std::vector<Write> Take() {
    std::vector<Write> writes;
    alignas(inotify_event) char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd_.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        writes.push_back({folders_[event->wd], event->len ? event->name : "", event->mask});
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return writes;
  }

  static std::string Describe(const Write& w) {
    static const std::pair<std::uint32_t, const char*> kNames[] = {
        {IN_CREATE, "created"},
        {IN_MODIFY, "written"},
        {IN_CLOSE_WRITE, "closed after writing"},
        {IN_MOVED_FROM, "renamed away"},
        {IN_MOVED_TO, "renamed in"},
        {IN_DELETE, "removed"},
        {IN_ATTRIB, "attributes changed"},
        {IN_DELETE_SELF, "folder removed"},
        {IN_MOVE_SELF, "folder moved"},
        {IN_Q_OVERFLOW, "too many events to tell"}};
    std::string text = (fs::path(w.folder) / w.name).string() + ":";
    for (const auto& [bit, name] : kNames)
      if (w.mask & bit) text += std::string(" ") + name;
    return text;
  }

 private:
  static constexpr std::uint32_t kWrites = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                           IN_MOVED_TO | IN_DELETE | IN_ATTRIB | IN_DELETE_SELF |
                                           IN_MOVE_SELF;
  UniqueFd fd_;
  std::map<int, std::string> folders_;
};

// One stop of the run: its keys, the snapshot taken on the way and what it shows, and
// for a printed report, a text that has to follow the previous one in the printer's file.
struct Step {
  const char* what;
  const char* keys;
  const char* snapshot;  // nullptr: none
  const char* shows;
  const char* printed;  // nullptr: nothing printed
  bool spooled;         // shown on the screen, so through the spool file
};

// Every record list starts with the first record tagged (Enter F9), in the first sort
// order, not in zip-code order, without blank lines; a forms run takes the first template.
constexpr Step kSteps[] = {
    {"Player master to the screen",
     R"("P" "M" Enter Enter F9 Enter Enter "2" Snap player-master Esc)", "player-master",
     "M A S T E R   P L A Y E R", nullptr, true},
    {"Player master to the printer", R"("P" "M" Enter Enter F9 Enter Enter "1" Snap printed-1)",
     "printed-1", "File Contents", "M A S T E R   P L A Y E R   R E P O R T", false},
    {"Player phonebook to the screen",
     R"("P" "P" Enter Enter F9 Enter Enter "2" Snap player-phonebook Esc)", "player-phonebook",
     "P L A Y E R   P H O N E B O O", nullptr, true},
    {"voting ballot to the printer",
     R"("P" "V" Enter Enter F9 Enter "MAJOR BOYS" Enter "VOTE FOR ONE" Enter "1" Snap printed-2)",
     "printed-2", "File Contents", "B A L L O T", false},
    {"Player labels to the screen",
     R"("P" "L" Enter Enter F9 Enter Enter Enter "2" Enter Snap player-labels Esc)",
     "player-labels", "║ To the Parents of:", nullptr, true},
    {"top players statistics to the printer",
     R"("P" "T" Enter Enter F9 Enter Enter "A" "1" Enter "1" Snap printed-3)", "printed-3",
     "File Contents", "T O P   S T A T I S T I C S", false},
    {"Player form with data to the screen",
     R"("P" "F" Enter Enter F9 Enter Enter Enter "2" Snap player-form Esc)", "player-form",
     "ABERNATHY-WINTERS, DAVID", nullptr, true},
    {"Adult master to the screen",
     R"("A" "M" Enter Enter F9 Enter Enter "2" Snap adult-master Esc)", "adult-master",
     "M A S T E R   A D U L T S", nullptr, true},
    {"Adult phonebook to the printer", R"("A" "P" Enter Enter F9 Enter Enter "1" Snap printed-4)",
     "printed-4", "File Contents", "A D U L T S   P H O N E B O O K", false},
    {"Adult labels to the screen",
     R"("A" "L" Enter Enter F9 Enter Enter Enter "2" Enter Snap adult-labels Esc)", "adult-labels",
     "║ TO:", nullptr, true},
    {"Sponsor master to the screen", R"("S" "M" Enter F9 Enter "2" Snap sponsor-master Esc)",
     "sponsor-master", "REPORT ON  1  SPONSORS", nullptr, true},
    {"Sponsor phonebook to the printer", R"("S" "P" Enter F9 Enter "1" Snap printed-5)",
     "printed-5", "File Contents", "S P O N S O R   P H O N E B O O K", false},
    {"Sponsor labels to the printer", R"("S" "L" Enter F9 "1" Enter Snap printed-6)", "printed-6",
     "File Contents", "ACE HARDWARE", false},
    {"Sponsor form with data to the printer", R"("S" "F" Enter F9 Enter "1" Snap printed-7)",
     "printed-7", "File Contents", "ACE HARDWARE", false},
    {"the help", "F1 Snap help Esc", "help", "HOW TO USE HELP", nullptr, false},
    {"Quit, Main Menu: a sibling that is not there", R"("Q" "M" Snap sibling Enter)", "sibling",
     "NOT FOUND IN", nullptr, false},
    {"Quit, Shell to DOS", R"("Q" "S" Snap after-shell)", "after-shell", "File Contents", nullptr,
     false},
    {"Quit to DOS", R"("Q" "Q")", nullptr, nullptr, nullptr, false},
};

TEST(LeagueUntouchedTest, AWholeRunThroughEveryMenuOnlyReadsTheLeague) {
  TempDir home;     // the league as the generator lays it out: context, data, program folder
  TempDir printer;  // the printer's file, outside the league
  TempDir scratch;  // key script, snapshots, event log, the program's own output
  GenerateLeague(home.path(), LeagueOptions{});

  // The demo prints to a file beside the context file; here it goes elsewhere.
  const std::string contextPath = home / "SUITE.TOML";
  std::string context = ReadFileText(contextPath);
  const std::string demoDevice = "device = \"printer.out\"";
  const std::size_t at = context.find(demoDevice);
  ASSERT_NE(at, std::string::npos) << context;
  const std::string printerFile = printer / "printer.out";
  context.replace(at, demoDevice.size(), "device = \"" + printerFile + "\"");
  home.Write("SUITE.TOML", context);
  const SuiteContext ctx = LoadSuiteContext(contextPath);
  ASSERT_EQ(ctx.dataDir, home / "league/");
  ASSERT_EQ(ctx.programDir, home / "bin/");

  std::string keys;
  int spooledReports = 0;
  for (const Step& step : kSteps) {
    keys += std::string(step.keys) + "\n";
    spooledReports += step.spooled;
  }
  const std::string script = scratch.Write("keys", keys);

  AgeEverything(home.path());
  const FolderState before = RecordFolder(home.path());
  int status = -1;
  std::vector<WriteWatch::Write> writes;
  {
    ReadOnlyTree readOnly(home.path(), home / "bin");
    WriteWatch watch({home.path(), ctx.dataDir, ctx.programDir});
    // Started in the league's own folder, so a file written where the program stands
    // would land in the league too.
    const std::string command = "cd '" + home.path() + "' && SHELL=/bin/true '" + VEVUZ1_BINARY +
                                "' --context '" + contextPath + "' --keys '" + script +
                                "' --snapshots '" + (scratch / "snaps") + "' --events '" +
                                (scratch / "events") + "' </dev/null >'" + (scratch / "out") +
                                "' 2>'" + (scratch / "err") + "'";
    status = std::system(command.c_str());
    writes = watch.Take();
  }
  const FolderState after = RecordFolder(home.path());

  // The run went where the keys meant it to go, and ended by Quit to DOS.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFileText(scratch / "err"), "");
  const std::string events = ReadFileText(scratch / "events");
  EXPECT_NE(events.find(" shell /bin/true\n"), std::string::npos) << events;
  EXPECT_TRUE(events.ends_with(" exit 0\n")) << events;
  EXPECT_FALSE(fs::exists(scratch / "snaps/final.txt")) << "the keys ran out before Quit to DOS";
  const std::string printed = ReadFileText(printerFile);
  std::size_t printedUpTo = 0;
  for (const Step& step : kSteps) {
    if (step.snapshot != nullptr) {
      const std::string shown =
          ReadFileText(scratch / (std::string("snaps/") + step.snapshot + ".txt"));
      EXPECT_NE(shown.find(step.shows), std::string::npos) << step.what << ":\n" << shown;
      if (step.spooled) {
        EXPECT_NE(shown.find("[ Screen Report ]"), std::string::npos) << step.what;
      }
    }
    if (step.printed != nullptr) {
      const std::size_t found = printed.find(step.printed, printedUpTo);
      EXPECT_NE(found, std::string::npos) << step.what << ": no \"" << step.printed << "\"";
      if (found != std::string::npos) printedUpTo = found + std::strlen(step.printed);
    }
  }

  // Not a byte, a time or a mode changed, nothing was added or removed, not even in the
  // program folder: the spool file never has a name there. (Where the file system cannot
  // make a file without a name, one is made and removed at once, which moves the folder's
  // time and nothing else.)
  const std::vector<std::string> changes = FolderChanges(before, after);
  EXPECT_TRUE(changes.empty() ||
              changes == std::vector<std::string>{"changed: bin (modification time)"})
      << Joined(changes);

  // The kernel names a file without a name after its inode ("#123"); the stand-in name is
  // made and removed at once.
  const auto isSpool = [&](const WriteWatch::Write& w) {
    if (w.folder != ctx.programDir) return false;
    if (w.name.size() > 1 && w.name[0] == '#') {
      return w.name.find_first_not_of("0123456789", 1) == std::string::npos;
    }
    return w.name.starts_with(".vevuz1-");
  };
  // Spools are counted by their ends, not their names: the inode of one spool file, gone,
  // may be the next one's.
  std::vector<std::string> stray;
  int spools = 0, named = 0, removed = 0;
  for (const WriteWatch::Write& w : writes) {
    if (isSpool(w)) {
      if (w.name[0] == '#') spools += (w.mask & IN_CLOSE_WRITE) != 0;
      named += (w.mask & IN_CREATE) != 0;
      removed += (w.mask & IN_DELETE) != 0;
      continue;
    }
    stray.push_back(WriteWatch::Describe(w));
  }
  EXPECT_TRUE(stray.empty()) << "writes outside the spool file:" << Joined(stray);
  EXPECT_EQ(spools + named, spooledReports) << "a spool file for each report shown on the screen";
  EXPECT_EQ(removed, named) << "a stand-in name is removed at once";
  EXPECT_FALSE(fs::exists(fs::symlink_status(ctx.programDir + kSpoolName)));
}

// The guard and what it compares, on a small folder dated back so that any write shows in
// the times.
class LeagueGuardTest : public ::testing::Test {
 protected:
  void SetUp() override { LayOut(); }

  void LayOut() {
    dir.Write("league/PLAYER.DAT", "ABERNATHY-WINTERS, DAVID  522 CEDAR LN");
    dir.Write("league/forms/PL1.FRM", "Dear $NAME,");
    fs::permissions(player, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    AgeEverything(league);
  }

  TempDir dir;
  const std::string league = dir / "league";
  const std::string player = league + "/PLAYER.DAT";
};

// Overwrites the start of a file in place and puts its modification time back.
void Overwrite(const std::string& path, const std::string& bytes) {
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(fd.valid());
    ASSERT_EQ(::write(fd.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  const timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(LeagueGuardTest, EveryKindOfChangeIsNamed) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"only read", [&] { ReadFileText(player); }, {}},
      {"one byte changed, size and time put back",
       [&] { Overwrite(player, "a"); },
       {"changed: PLAYER.DAT (contents)"}},
      {"the same bytes written again",
       [&] { dir.Write("league/PLAYER.DAT", ReadFileText(player)); },
       {"changed: PLAYER.DAT (modification time)"}},
      {"a file made",
       [&] { dir.Write("league/NEW.DAT", ""); },
       {"changed: . (modification time)", "created: NEW.DAT"}},
      {"a file removed",
       [&] { fs::remove(player); },
       {"changed: . (modification time)", "removed: PLAYER.DAT"}},
      {"a file made and removed again",
       [&] {
         dir.Write("league/forms/JUNK.$$$", "x");
         fs::remove(league + "/forms/JUNK.$$$");
       },
       {"changed: forms (modification time)"}},
      {"a mode changed",
       [&] { fs::permissions(player, fs::perms::owner_read); },
       {"changed: PLAYER.DAT (mode 644 -> 400)"}},
      {"a file replaced by a link to a copy",
       [&] {
         dir.Write("copy", ReadFileText(player));
         fs::remove(player);
         fs::create_symlink(dir / "copy", player);
       },
       {"changed: . (modification time)",
        "changed: PLAYER.DAT (kind, modification time, mode 644 -> 777)"}},
  };
  for (const Case& c : cases) {
    fs::remove_all(league);
    LayOut();
    const FolderState before = RecordFolder(league);
    c.change();
    EXPECT_EQ(FolderChanges(before, RecordFolder(league)), c.expected) << c.what;
  }
}

TEST_F(LeagueGuardTest, FailsOnceWhenItGoesAndNamesWhatChanged) {
  EXPECT_NONFATAL_FAILURE(
      {
        const LeagueGuard guard(league);
        dir.Write("league/NEW.DAT", "");
        fs::remove(player);
      },
      "changed:\n  changed: . (modification time)\n  created: NEW.DAT\n  removed: PLAYER.DAT");
  {
    const LeagueGuard quiet(dir / "league/forms");
    ReadFileText(league + "/forms/PL1.FRM");
    dir.Write("league/OUTSIDE.DAT", "");
  }
}

TEST_F(LeagueGuardTest, AFolderThatIsNotThereIsAMistakeOfTheTest) {
  EXPECT_NONFATAL_FAILURE({ const LeagueGuard guard(dir / "no-league"); },
                          "nothing to guard: " + (dir / "no-league") + " is not a folder");
}

}  // namespace
}  // namespace vevuz1
