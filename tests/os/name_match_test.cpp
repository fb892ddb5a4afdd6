// Names compared without case and matched against Windows-style wildcards.
#include "os/name_match.h"

#include <gtest/gtest.h>

// A dot before a final star need not be in the name: "*.*" takes "noextension" and "name.*" takes
// "name". A "?" needs one character, so it fails on an empty name.
TEST(NameMatch, WildcardTable) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*", "anything.txt", true},
      {"*.*", "noextension", true},
      {"*.*", "a.b.c", true},
      {"*.PPN", "clientes.ppn", true},
      {"*.PPN", "clientes.pan", false},
      {"CLI?NTES.*", "clientes.ppn", true},
      {"CLI?NTES.*", "clntes.ppn", false},
      {"?", "", false},
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},
      {"*DICC.DAT", "emprDICC.dat", true},
      {"name.*", "name", true},
      {"\xD1" "*", "\xF1" "o", true},  // Ñ matches ñ
      {"x", "X", true},
      {".", ".", true},
  };
  for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST(NameMatch, EqualWithoutCase) {
  EXPECT_TRUE(NameEqualNoCase("Clientes.PPN", "CLIENTES.ppn"));
  // á and Á are 0x20 apart but š and Š only 0x10, so one fixed offset cannot fold them all.
  EXPECT_TRUE(NameEqualNoCase("\xE1\x9A", "\xC1\x8A"));  // á š / Á Š
  // These two are 0x20 apart, just like a letter pair, so folding has to leave them out.
  EXPECT_FALSE(NameEqualNoCase("\xF7", "\xD7"));          // ÷ and × are no letters
  EXPECT_FALSE(NameEqualNoCase("abc", "abcd"));
}
