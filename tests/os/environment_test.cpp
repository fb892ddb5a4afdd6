// Windows variables answered from their POSIX equivalents.
#include "platform/os/environment.h"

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

}  // namespace

TEST(Environment, TempComesFromTmpdirOrTmp) {
  EnvOverride temp("TEMP", nullptr);
  {
    EnvOverride tmpdir("TMPDIR", "/var/scratch");
    EXPECT_EQ(WindowsVariable("TEMP"), "\\var\\scratch");
    EXPECT_EQ(WindowsVariable("temp"), "\\var\\scratch");
  }
  EnvOverride noTmpdir("TMPDIR", nullptr);
  EXPECT_EQ(WindowsVariable("TEMP"), "\\tmp");
}

TEST(Environment, ProfileFromHomeAndUnsetOnesEmpty) {
  EnvOverride home("HOME", "/home/ana");
  EnvOverride profile("USERPROFILE", nullptr);
  EnvOverride drive("SYSTEMDRIVE", nullptr);
  EXPECT_EQ(WindowsVariable("USERPROFILE"), "\\home\\ana");
  EXPECT_EQ(WindowsVariable("HOMEPATH"), "\\home\\ana");
  EXPECT_EQ(WindowsVariable("SYSTEMDRIVE"), "");
}

TEST(Environment, OrdinaryVariablesKeepTheirText) {
  EnvOverride plain("KESTRION_TEST_VALUE", "a/b \xC3\xB1");
  EXPECT_EQ(EnvironmentValue("KESTRION_TEST_VALUE"), "a/b \xF1");
  EXPECT_EQ(WindowsVariable("KESTRION_TEST_VALUE"), "a/b \xF1");
  EXPECT_EQ(EnvironmentValue("KESTRION_TEST_UNSET_VALUE"), "");
}
