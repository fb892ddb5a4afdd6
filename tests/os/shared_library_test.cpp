// Loading a shared library on demand: a library that is there gives its functions, and a missing
// library or function is told in the loader's words instead of crashing later.
#include <gtest/gtest.h>

#include "os/shared_library.h"

TEST(SharedLibrary, FunctionsOfALoadedLibraryWork) {
  OsSharedLibrary library("libc.so.6");
  ASSERT_TRUE(library.loaded()) << library.problem();
  auto* length = reinterpret_cast<size_t (*)(const char*)>(library.Symbol("strlen"));
  ASSERT_NE(length, nullptr) << library.problem();
  EXPECT_EQ(length("kestrion"), 8u);
  EXPECT_TRUE(library.problem().empty());
}

TEST(SharedLibrary, MissingLibraryAndMissingFunctionAreTold) {
  OsSharedLibrary missing("libkestrion-not-there.so.1");
  EXPECT_FALSE(missing.loaded());
  EXPECT_NE(missing.problem().find("libkestrion-not-there.so.1"), std::string::npos) << missing.problem();
  EXPECT_EQ(missing.Symbol("strlen"), nullptr);

  OsSharedLibrary library("libc.so.6");
  EXPECT_EQ(library.Symbol("kestrion_no_such_function"), nullptr);
  EXPECT_NE(library.problem().find("kestrion_no_such_function"), std::string::npos) << library.problem();
}
