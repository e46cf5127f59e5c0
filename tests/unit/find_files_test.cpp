/*
 * Checks DOS-style file searches on a real folder. WildcardMatch is tested alone with a table of
 * patterns, and FindState on a temporary folder that the fixture fills before each test and
 * removes afterwards. A search starts with FindFirst and goes on with FindNext while the error is
 * 0; the name and attributes found are read between the calls. The tests also cover the order of
 * names, the effect of the attribute argument, the error codes and saving a search.
 */
#include "platform/find_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos_files.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;

TEST(WildcardMatchTest, DosSemanticsWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"PL*.FRM", "PLAYER.FRM", true},
      {"PL*.FRM", "pl1.frm", true},
      {"pl*.frm", "PLAYER.FRM", true},
      {"PL*.FRM", "PLAYER.FRX", false},
      {"PL*.FRM", "APL.FRM", false},
      {"PL*.FRM", "PL.FRM", true},
      {"*.*", "PLAYER.DAT", true},
      {"*.*", "PLAYER", true},
      {"PL*.*", "PLAYER", true},
      {"PL*.*", "ADULTS", false},
      {"*", "A.B.C", true},
      {"*.DBI", "PLAYER", false},
      {"?????.DAT", "TEAMS.DAT", true},
      {"?????.DAT", "LEAGUE.DAT", false},
      {"?????.DAT", "TEAM.DAT", false},
      {"A*B*C", "AxxBxxC", true},
      {"A*B*C", "AxxCxxB", false},
      {"*A", "BANANA", true},
      {"", "A", false},
      {"TEAMS.DAT", "teams.dat", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

class FindFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vevuz1-find-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so it needs a writable string, and
    // dir_ is taken from that string only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    for (const char* name : {"PL2.FRM", "PL1.FRM", "pl3.frm", "PLAYER", "ADULTS.DAT", ".hidden.frm",
                             "PLAYER-FORM-LONG.FRM"}) {
      std::ofstream(dir_ / name) << "x";
    }
    // The folder's name matches PL*.FRM on purpose: only its attribute can keep it out of a search
    // for files.
    fs::create_directory(dir_ / "PLDIR.FRM");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Pattern(const std::string& wildcard) const { return (dir_ / wildcard).string(); }

  // Every name a search reports, with its attributes.
  static std::vector<std::pair<std::string, int>> All(FindState& find, const std::string& pattern,
                                                      int attribute) {
    std::vector<std::pair<std::string, int>> found;
    int error = 0;
    for (find.FindFirst(pattern, attribute, error); error == 0; find.FindNext(error)) {
      found.emplace_back(find.FoundName(), find.FoundAttr());
    }
    // The loop stops at any error, so this tells a finished search from one that failed, for
    // instance on a missing folder.
    EXPECT_EQ(error, kDosNoMoreFiles);
    return found;
  }

  fs::path dir_;
};

// Byte order puts capitals before small letters, so pl3.frm comes last although the match itself
// ignores case. Attribute 0 leaves out the folder PLDIR.FRM.
TEST_F(FindFilesTest, ListsMatchingRegularFilesInByteOrder) {
  FindState find;
  const std::vector<std::pair<std::string, int>> expected = {
      {"PL1.FRM", kAttrArchive},
      {"PL2.FRM", kAttrArchive},
      {"PLAYER-FORM-LONG.FRM", kAttrArchive},  // longer than 8.3: reported whole
      {"pl3.frm", kAttrArchive},
  };
  EXPECT_EQ(All(find, Pattern("PL*.FRM"), 0), expected);
}

TEST_F(FindFilesTest, StarDotStarMatchesNamesWithoutADot) {
  FindState find;
  std::vector<std::string> names;
  for (const auto& [name, attr] : All(find, Pattern("*.*"), 0)) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"ADULTS.DAT", "PL1.FRM", "PL2.FRM", "PLAYER",
                                             "PLAYER-FORM-LONG.FRM", "pl3.frm"}));
}

// Asking for folders adds to the regular files instead of replacing them. The dot file appears
// too, with the hidden bit set, although only the directory attribute was asked for.
TEST_F(FindFilesTest, DirectoryAttributeAddsFoldersAndDotFiles) {
  FindState find;
  const auto found = All(find, Pattern("*.FRM"), kAttrDirectory);
  const std::vector<std::pair<std::string, int>> expected = {
      {".hidden.frm", kAttrArchive | kAttrHidden},
      {"PL1.FRM", kAttrArchive},
      {"PL2.FRM", kAttrArchive},
      {"PLAYER-FORM-LONG.FRM", kAttrArchive},
      {"PLDIR.FRM", kAttrDirectory},
      {"pl3.frm", kAttrArchive},
  };
  EXPECT_EQ(found, expected);
}

// Mode 0444 takes away write permission for everyone. TearDown can still delete the file, since
// that needs write permission on the folder, not on the file.
TEST_F(FindFilesTest, ReadOnlyFilesCarryTheReadOnlyBit) {
  ::chmod((dir_ / "PL1.FRM").c_str(), 0444);
  FindState find;
  // The odd start value shows that the 0 checked below was set by FindFirst.
  int error = -5;
  find.FindFirst(Pattern("PL1.FRM"), 0, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(find.FoundAttr(), kAttrArchive | kAttrReadOnly);
}

TEST_F(FindFilesTest, NoMatchAndMissingFolder) {
  FindState find;
  int error = -5;
  find.FindFirst(Pattern("*.XYZ"), 0, error);
  EXPECT_EQ(error, kDosNoMoreFiles);
  find.FindNext(error);
  EXPECT_EQ(error, kDosNoMoreFiles);
  find.FindFirst((dir_ / "missing" / "*.*").string(), 0, error);
  EXPECT_EQ(error, kDosPathNotFound);
  // A failed FindFirst leaves no name from an earlier search.
  EXPECT_EQ(find.FoundName(), "");
}

TEST_F(FindFilesTest, NextAfterTheEndKeepsReportingNoMoreFiles) {
  FindState find;
  int error = -5;
  find.FindFirst(Pattern("ADULTS.DAT"), 0, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(find.FoundName(), "ADULTS.DAT");
  find.FindNext(error);
  EXPECT_EQ(error, kDosNoMoreFiles);
  find.FindNext(error);
  EXPECT_EQ(error, kDosNoMoreFiles);
}

TEST_F(FindFilesTest, ANestedSearchDoesNotDisturbASavedOne) {
  FindState find;
  int error = -5;
  find.FindFirst(Pattern("PL?.FRM"), 0, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(find.FoundName(), "PL1.FRM");

  // The saved state covers both the name last found and the position in the list. After the
  // restore PL1.FRM is current again and the next step gives PL2.FRM, not a result of the *.DAT
  // search.
  const FindState saved = find.SaveFindState();
  find.FindFirst(Pattern("*.DAT"), 0, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(find.FoundName(), "ADULTS.DAT");
  find.RestoreFindState(saved);

  EXPECT_EQ(find.FoundName(), "PL1.FRM");
  find.FindNext(error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(find.FoundName(), "PL2.FRM");
}

}  // namespace
}  // namespace vevuz1
