// Command-line options read on demand from slot (0, 1), and the normalising store.
#include "kernel/command_line.h"

#include <gtest/gtest.h>

#include "kernel/env_table.h"
#include "kernel/text.h"
#include "support/kernel_fixture.h"

namespace {

using CommandLineOptions = KernelTest;

TEST_F(CommandLineOptions, ValuesAreFoundInEitherCaseAndNormalised) {
  struct Case {
    const char* line;
    const char* name;
    const char* value;
  } cases[] = {
      {"kestrion /DPATH:'c:\\apps'", "DPATH", "c:\\apps"},
      {"kestrion /mode:test", "MODE", "TEST"},
      {"kestrion /MODE:test /mode:other", "MODE", "TEST"},
      {"kestrion -output:x.txt", "OUTPUT", ""},
      {"kestrion OUTPUT=log.txt&TRACE:on", "OUTPUT", "LOG.TXT"},
      {"kestrion OUTPUT=log.txt&TRACE:on", "TRACE", "ON"},
      {"kestrion /user:\"Ana Ruiz\" /host:srv", "USER", "Ana Ruiz"},
      {"kestrion /XDPATH:a", "DPATH", ""},
      {"DPATH:first", "dpath", "FIRST"},
      {"", "DPATH", ""},
  };
  // Each line goes straight into slot (0, 1), past the normalising of CommandLineSet, so "-output"
  // is not taken as an option here. Unquoted values come back in capitals, quoted ones as written;
  // the first of two equal options wins, and DPATH inside XDPATH does not match.
  for (const Case& c : cases) {
    (void)EnvSet(0, 1, StrFromC(c.line));
    EXPECT_EQ(Bytes(OptionValue(StrFromC(c.name))), c.value) << c.line << " / " << c.name;
  }
}

TEST_F(CommandLineOptions, ValuesAsWrittenKeepTheirCase) {
  struct Case {
    const char* line;
    const char* name;
    const char* value;
  } cases[] = {
      {"kestrion DATABASE=ventas.db", "DATABASE", "ventas.db"},  // OptionValue gives VENTAS.DB
      {"kestrion /database:'/srv/Data/v.db' /host:x", "DATABASE", "/srv/Data/v.db"},
      {"kestrion PASSW=aBc&USER=ana", "PASSW", "aBc"},
      {"kestrion USER=ana", "PASSW", ""},
  };
  // Quotes are still removed, and a path needs them, because a "/" would end a plain value.
  for (const Case& c : cases) {
    (void)EnvSet(0, 1, StrFromC(c.line));
    EXPECT_EQ(Bytes(OptionValueAsWritten(StrFromC(c.name))), c.value) << c.line << " / " << c.name;
  }
}

TEST_F(CommandLineOptions, AnOptionWrittenWithAnEmptyValueIsToldFromAnAbsentOne) {
  const struct {
    const char* line;
    bool written;
  } cases[] = {
      {"kestrion DATABASE=/srv/v.db", true},  // the value ends at the "/"
      {"kestrion database:", true},
      {"kestrion DATABASE='/srv/v.db'", true},
      {"kestrion USER=ana", false},
      {"kestrion DATABASE", false},  // a bare word has no value part
  };
  // Unquoted, "/srv/v.db" leaves DATABASE with an empty value, which by the value alone looks like
  // an option that was never given; OptionWritten tells the two apart.
  for (const auto& c : cases) {
    (void)EnvSet(0, 1, StrFromC(c.line));
    EXPECT_EQ(OptionWritten("DATABASE"_t), c.written) << c.line;
  }
}

TEST_F(CommandLineOptions, OptionsByNumber) {
  (void)EnvSet(0, 1, "k /apname:ab /help /passw:'Se cret'"_t);
  EXPECT_EQ(Bytes(OptionName(4)), "DPATH");
  EXPECT_EQ(Bytes(OptionName(19)), "PASSW");
  // 19 is the last option number; 20 answers the empty text, both as name and as value.
  EXPECT_EQ(Bytes(OptionName(20)), "");
  EXPECT_EQ(Bytes(OptionByNumber(2)), "AB");
  EXPECT_EQ(Bytes(OptionByNumber(19)), "Se cret");
  EXPECT_EQ(Bytes(OptionByNumber(20)), "");
  EXPECT_EQ(Bytes(OptionByNumber(1)), "YES");  // a bare help option
  (void)EnvSet(0, 1, "k /?:"_t);
  EXPECT_EQ(Bytes(OptionByNumber(1)), "YES");
  (void)EnvSet(0, 1, "k /helpme"_t);
  // Help needs no value and reads as YES, but the word must match whole: "helpme" does not count.
  EXPECT_EQ(Bytes(OptionByNumber(1)), "");
}

TEST_F(CommandLineOptions, SetNormalisesBlanksAndDashes) {
  struct Case {
    const char* given;
    const char* stored;
  } cases[] = {
      {"  kestrion    -output:x.txt  --trace:1 ", "kestrion /output:x.txt /trace:1"},
      {"kestrion /DPATH:c:\\a", "kestrion /DPATH:c:\\a"},
      {"kestrion a-b", "kestrion a-b"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(CommandLineSet(StrFromC(c.given)), 0);
    // Runs of blanks shrink to one, outer blanks go, and "-" or "--" before an option becomes "/".
    // The dash in "a-b" stands inside a word and stays.
    EXPECT_EQ(Bytes(CommandLine()), c.stored) << c.given;
  }
  EXPECT_EQ(Bytes(OptionValue("OUTPUT"_t)), "");
  (void)CommandLineSet("k -output:x.txt"_t);
  // Stored raw, the same option reads as empty in the first test; here the dash was turned into
  // "/" and the value is found.
  EXPECT_EQ(Bytes(OptionValue("OUTPUT"_t)), "X.TXT");
}

}  // namespace
