// libharu, fontconfig and zlib loaded at run time: the real libraries give every entry point, and
// a library that is not there, or is another library, gives none, says why and is closed
// again.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/fontconfig_library.h"
#include "platform/hpdf_library.h"
#include "platform/library_loader.h"
#include "platform/zlib_library.h"

namespace vevuz1 {
namespace {

TEST(PdfLibrariesTest, TheInstalledLibrariesGiveEveryEntryPoint) {
  std::string why;
  const std::optional<HpdfLibrary> haru = LoadHpdfLibrary(kHpdfLibraryName, why);
  ASSERT_TRUE(haru.has_value()) << why;
#define VEVUZ1_EXPECT_RESOLVED(name) EXPECT_NE(haru->name, nullptr) << #name;
  VEVUZ1_HPDF_ENTRY_POINTS(VEVUZ1_EXPECT_RESOLVED)
#undef VEVUZ1_EXPECT_RESOLVED
  const std::optional<FontconfigLibrary> fc = LoadFontconfigLibrary(kFontconfigLibraryName, why);
  ASSERT_TRUE(fc.has_value()) << why;
#define VEVUZ1_EXPECT_RESOLVED(name) EXPECT_NE(fc->name, nullptr) << #name;
  VEVUZ1_FONTCONFIG_ENTRY_POINTS(VEVUZ1_EXPECT_RESOLVED)
#undef VEVUZ1_EXPECT_RESOLVED
  const std::optional<ZlibLibrary> zlib = LoadZlibLibrary(kZlibLibraryName, why);
  ASSERT_TRUE(zlib.has_value()) << why;
#define VEVUZ1_EXPECT_RESOLVED(name) EXPECT_NE(zlib->name, nullptr) << #name;
  VEVUZ1_ZLIB_ENTRY_POINTS(VEVUZ1_EXPECT_RESOLVED)
#undef VEVUZ1_EXPECT_RESOLVED

  // The program's own tables are the same libraries, loaded once.
  const HpdfLibrary* haruOnce = Hpdf();
  ASSERT_NE(haruOnce, nullptr);
  EXPECT_EQ(haruOnce, Hpdf());
  EXPECT_EQ(haruOnce->HPDF_New, haru->HPDF_New);
  const FontconfigLibrary* fcOnce = Fontconfig();
  ASSERT_NE(fcOnce, nullptr);
  EXPECT_EQ(fcOnce, Fontconfig());
  EXPECT_EQ(fcOnce->FcFontSort, fc->FcFontSort);
  const ZlibLibrary* zlibOnce = Zlib();
  ASSERT_NE(zlibOnce, nullptr);
  EXPECT_EQ(zlibOnce, Zlib());
  EXPECT_EQ(zlibOnce->deflate, zlib->deflate);
}

TEST(PdfLibrariesTest, ALibraryThatCannotServeGivesNothingAndSaysWhy) {
  using Load = std::function<bool(const char* file, std::string& why)>;
  const Load haru = [](const char* file, std::string& why) {
    return LoadHpdfLibrary(file, why).has_value();
  };
  const Load fontconfig = [](const char* file, std::string& why) {
    return LoadFontconfigLibrary(file, why).has_value();
  };
  const Load zlib = [](const char* file, std::string& why) {
    return LoadZlibLibrary(file, why).has_value();
  };
  struct Case {
    const Load& load;
    const char* file;
    std::string why;  // a part of the reason given
  };
  const Case cases[] = {
      // Not on the machine: the loader's own words, which name the file.
      {haru, "libvevuz1-no-such-hpdf-2.3.0.so", "libvevuz1-no-such-hpdf-2.3.0.so"},
      {fontconfig, "libvevuz1-no-such-fontconfig.so.1", "libvevuz1-no-such-fontconfig.so.1"},
      // Some other library, the other one of the two among them: the first entry point it
      // lacks.
      {haru, "libm.so.6", "libm.so.6 has no HPDF_AddPage"},
      {haru, kFontconfigLibraryName, "libfontconfig.so.1 has no HPDF_AddPage"},
      {fontconfig, "libm.so.6", "libm.so.6 has no FcCharSetHasChar"},
      {fontconfig, kHpdfLibraryName, "libhpdf-2.3.0.so has no FcCharSetHasChar"},
      {zlib, "libvevuz1-no-such-z.so.1", "libvevuz1-no-such-z.so.1"},
      {zlib, "libm.so.6", "libm.so.6 has no deflateBound"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(c.load(c.file, why)) << c.file;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.file << ": " << why;
  }
}

// A library that lacks an entry point is closed again; one that has them all stays loaded.
TEST(LibraryLoaderTest, OnlyALibraryWithEveryEntryPointStaysLoaded) {
  // libexpat: a library nothing here uses but fontconfig, which these tests do not load.
  constexpr const char* kFile = "libexpat.so.1";
  const auto loaded = [] {
    void* handle = ::dlopen(kFile, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) ::dlclose(handle);
    return handle != nullptr;
  };
  if (loaded()) GTEST_SKIP() << kFile << " was loaded before the test";
  using Function = void* (*)();
  {
    LibraryLoader loader(kFile);
    Function create = nullptr, missing = nullptr;
    loader.Resolve(create, "XML_ParserCreate");
    loader.Resolve(missing, "XML_NoSuchFunction");
    EXPECT_NE(create, nullptr);
    EXPECT_EQ(missing, nullptr);
    std::string why;
    EXPECT_FALSE(loader.Keep(why));
    EXPECT_EQ(why, "libexpat.so.1 has no XML_NoSuchFunction");
  }
  EXPECT_FALSE(loaded()) << "closed again";
  {
    LibraryLoader loader(kFile);
    Function create = nullptr;
    loader.Resolve(create, "XML_ParserCreate");
    std::string why;
    EXPECT_TRUE(loader.Keep(why)) << why;
  }
  EXPECT_TRUE(loaded()) << "kept for the life of the program";
}

}  // namespace
}  // namespace vevuz1
