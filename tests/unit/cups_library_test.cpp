// libcups loaded at run time: the real library gives every entry point, and a library that
// is not there, or is another library, gives none and says why.

#include "platform/cups_library.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vevuz1 {
namespace {

TEST(CupsLibraryTest, TheInstalledLibraryGivesEveryEntryPoint) {
  std::string why;
  const std::optional<CupsLibrary> cups = LoadCupsLibrary(kCupsLibraryName, why);
  ASSERT_TRUE(cups.has_value()) << why;
#define VEVUZ1_EXPECT_RESOLVED(name) EXPECT_NE(cups->name, nullptr) << #name;
  VEVUZ1_CUPS_ENTRY_POINTS(VEVUZ1_EXPECT_RESOLVED)
#undef VEVUZ1_EXPECT_RESOLVED

  // The program's own table is the same library, loaded once.
  const CupsLibrary* once = Cups();
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(once, Cups());
  EXPECT_EQ(once->httpConnect2, cups->httpConnect2);
}

TEST(CupsLibraryTest, ALibraryThatCannotServeGivesNothingAndSaysWhy) {
  struct Case {
    const char* file;
    std::string why;  // a part of the reason given
  };
  const Case cases[] = {
      // Not on the machine: the loader's own words, which name the file.
      {"libvevuz1-no-such-cups.so.2", "libvevuz1-no-such-cups.so.2"},
      // Some other library: the first entry point it lacks.
      {"libm.so.6", "libm.so.6 has no cupsAddOption"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(LoadCupsLibrary(c.file, why).has_value()) << c.file;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.file << ": " << why;
  }
}

}  // namespace
}  // namespace vevuz1
