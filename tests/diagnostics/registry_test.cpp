// Registry paths are taken apart for the host; without one every read fails.
#include "diagnostics/registry.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/pool.h"
#include "os/registry_host.h"
#include "support/kernel_fixture.h"

namespace {

// What the scripted host was asked, and the value it answers.
struct Asked {
  RegistryRoot root{};
  std::string subKey, valueName;
  int calls = 0;
};
// These are globals because ScriptedRead is a plain function and has no object to keep them in.
Asked gAsked;
std::u16string gAnswer;

bool ScriptedRead(RegistryRoot root, std::string_view subKey, std::string_view valueName, char16_t* buffer,
                  size_t capacity) {
  // Replaces the last question but carries the call count on.
  gAsked = {root, std::string(subKey), std::string(valueName), gAsked.calls + 1};
  // An answer that does not fit fails before anything is written to the buffer.
  if (gAnswer.size() > capacity) return false;
  std::copy(gAnswer.begin(), gAnswer.end(), buffer);
  return true;
}

class Registry : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    gAsked = {};
    previous = RegistryHostInstall(RegistryHost{ScriptedRead});
  }
  void TearDown() override {
    // Comes before the base teardown and also undoes a host that the test itself installed.
    RegistryHostInstall(previous);
    KernelTest::TearDown();
  }
  RegistryHost previous;
  PoolScope scope;
};

TEST_F(Registry, PathEndingInABackslashAsksForTheDefaultValue) {
  gAnswer = std::u16string(u"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE\0", 47);
  // The path is split at its last backslash. Nothing follows it here, so the value name is empty
  // and the key loses the backslash.
  const TextRef value =
      RegistryRead("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Iexplore.exe\\"_t);
  EXPECT_EQ(Bytes(value), "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE");
  EXPECT_EQ(gAsked.root, RegistryRoot::LocalMachine);
  EXPECT_EQ(gAsked.subKey, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Iexplore.exe");
  EXPECT_EQ(gAsked.valueName, "");
}

TEST_F(Registry, NamedValueIsNarrowedToTheCodePage) {
  gAnswer = std::u16string(u"Espa\u00F1a\u20AC\0", 8);
  // The literal is split after \xF1 because the following "a" is a hex digit and would become part
  // of the escape. The euro sign narrows to 0x80.
  EXPECT_EQ(Bytes(RegistryRead("HKEY_CURRENT_USER\\Software\\Kestrion\\Pais"_t)), "Espa\xF1" "a\x80");
  EXPECT_EQ(gAsked.root, RegistryRoot::CurrentUser);
  EXPECT_EQ(gAsked.subKey, "Software\\Kestrion");
  EXPECT_EQ(gAsked.valueName, "Pais");
}

TEST_F(Registry, FailedReads) {
  gAnswer = std::u16string(u"x\0", 2);
  const TextRef failed;
  // A root in lower case, an unknown root, and a root with no path behind it.
  for (TextRef path : {"hkey_local_machine\\SOFTWARE"_t, "HKEY_NOWHERE\\x\\y"_t, "HKEY_USERS"_t}) {
    const TextRef value = RegistryRead(path);
    EXPECT_TRUE(value.ptr == failed.ptr && value.len == failed.len) << Bytes(path);
  }
  EXPECT_EQ(gAsked.calls, 0);  // the host is not asked for a root it does not have
  gAnswer = std::u16string(600, u'a');  // longer than the buffer
  EXPECT_TRUE(RegistryRead("HKEY_USERS\\x\\y"_t).failed());
  // A host without a read function must give a failed text, not a call through null.
  RegistryHostInstall(RegistryHost{});
  EXPECT_TRUE(RegistryRead("HKEY_USERS\\x\\y"_t).failed());
}

}  // namespace
