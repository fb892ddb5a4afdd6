// Runtime paths and native paths, converted both ways.
#include "os/native_path.h"

#include <gtest/gtest.h>

// The drive is dropped and the path is rooted even without a backslash after the colon: "c:FILE"
// gives "/FILE", not a relative name.
TEST(NativePath, RuntimeToNative) {
  const struct {
    const char* runtime;
    const char* native;
  } cases[] = {
      {"C:\\apps\\app1\\X.DAT", "/apps/app1/X.DAT"},
      {"C:", "/"},
      {"c:FILE", "/FILE"},
      {"..\\data", "../data"},
      {"a/b\\c", "a/b/c"},
      {"\\tmp\\x", "/tmp/x"},
      {"A\xF1o.txt", "A\xC3\xB1o.txt"},  // ñ becomes its UTF-8 form
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NativePath(c.runtime), c.native) << c.runtime;
}

TEST(NativePath, NativeToRuntime) {
  EXPECT_EQ(RuntimePath("/home/ana/A\xC3\xB1o"), "\\home\\ana\\A\xF1o");
  EXPECT_EQ(RuntimePath("rel/x"), "rel\\x");
  // A name that is not UTF-8 keeps its bytes.
  EXPECT_EQ(RuntimePath("/x/\xF1"), "\\x\\\xF1");
  // 0xC3 opens a two-byte UTF-8 sequence that never ends here, so the byte is kept as it is.
  EXPECT_EQ(RuntimePath("/x/\xC3"), "\\x\\\xC3");
}

TEST(NativePath, APathTheCodePageCannotHoldIsRefused) {
  std::string runtime;
  // Cut to low bytes, the second name would read "../up.txt" and climb out of its folder, as Ю
  // ends in 0x2E and Я in 0x2F.
  for (const char* native : {"/tmp/\xD0\xAF", "\xD0\xAE\xD0\xAE\xD0\xAFup.txt", "\xF0\x9F\x98\x80.txt"}) {
    EXPECT_FALSE(RuntimePathExact(native, runtime)) << native;
    EXPECT_FALSE(RuntimeTextExact(native, runtime)) << native;
  }
  ASSERT_TRUE(RuntimePathExact("/home/A\xC3\xB1o", runtime));
  EXPECT_EQ(runtime, "\\home\\A\xF1o");
  ASSERT_TRUE(RuntimePathExact("/x/\xF1", runtime));  // not UTF-8: its bytes, as RuntimePath keeps them
  EXPECT_EQ(runtime, "\\x\\\xF1");
}

TEST(NativePath, RoundTripOfEveryCodePageByte) {
  std::string name;
  // The left-out characters have a meaning in paths; "/" for one would come back as a backslash.
  for (int b = 0x20; b < 256; ++b)
    if (b != '/' && b != '\\' && b != ':') name.push_back(static_cast<char>(b));
  EXPECT_EQ(RuntimePath(NativePath(name)), name);
}

TEST(NativePath, DriveNeedsALetter) {
  EXPECT_TRUE(HasDrive("z:\\"));
  EXPECT_FALSE(HasDrive("1:\\"));
  EXPECT_FALSE(HasDrive("C"));
}
