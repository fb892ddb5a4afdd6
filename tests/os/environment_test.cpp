// Windows variables answered from their POSIX equivalents.
#include "os/environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

// Sets (or, with null, clears) a variable for one test and restores it afterwards.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old) old_ = old, hadOld_ = true;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~EnvOverride() { hadOld_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

// The value of a variable, or "<refused>" when it cannot be held.
std::string Windows(const char* name) {
  std::string value;
  return WindowsVariable(name, value) ? value : "<refused>";
}
std::string Plain(const char* name) {
  std::string value;
  return EnvironmentValue(name, value) ? value : "<refused>";
}

}  // namespace

TEST(Environment, TempComesFromTmpdirOrTmp) {
  EnvOverride temp("TEMP", nullptr);
  {
    EnvOverride tmpdir("TMPDIR", "/var/scratch");
    EXPECT_EQ(Windows("TEMP"), "\\var\\scratch");
    EXPECT_EQ(Windows("temp"), "\\var\\scratch");
  }
  EnvOverride noTmpdir("TMPDIR", nullptr);
  EXPECT_EQ(Windows("TEMP"), "\\tmp");
}

TEST(Environment, ProfileFromHomeAndUnsetOnesEmpty) {
  EnvOverride home("HOME", "/home/ana");
  EnvOverride profile("USERPROFILE", nullptr);
  EnvOverride drive("SYSTEMDRIVE", nullptr);
  EXPECT_EQ(Windows("USERPROFILE"), "\\home\\ana");
  EXPECT_EQ(Windows("HOMEPATH"), "\\home\\ana");
  EXPECT_EQ(Windows("SYSTEMDRIVE"), "");
}

TEST(Environment, OrdinaryVariablesKeepTheirText) {
  EnvOverride plain("KESTRION_TEST_VALUE", "a/b \xC3\xB1");
  EXPECT_EQ(Plain("KESTRION_TEST_VALUE"), "a/b \xF1");
  EXPECT_EQ(Windows("KESTRION_TEST_VALUE"), "a/b \xF1");
  EXPECT_EQ(Plain("KESTRION_TEST_UNSET_VALUE"), "");
}

// A Cyrillic letter has no Windows-1252 byte: narrowed to its low byte it would read as "/".
TEST(Environment, AValueTheCodePageCannotHoldIsRefused) {
  EnvOverride temp("TEMP", "/tmp/\xD0\xAF");
  EnvOverride plain("KESTRION_TEST_VALUE", "\xF0\x9F\x98\x80");
  EXPECT_EQ(Windows("TEMP"), "<refused>");
  EXPECT_EQ(Plain("KESTRION_TEST_VALUE"), "<refused>");
}
