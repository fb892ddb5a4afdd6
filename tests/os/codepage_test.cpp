// The 8-bit <-> 16-bit text conversion must be lossless for every byte.
#include "os/codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(NarrowText(WindowText(all)), all);
  EXPECT_EQ(WindowText("\x80")[0], u'\u20AC');
  EXPECT_EQ(WindowText("\xF1")[0], u'\u00F1');
}

// Cut to their low byte, Я, Ю and an emoji's halves would read as "/", "." and "=" plus a NUL.
TEST(Codepage, CharactersOutsideTheCodePageNeverBecomeSeparatorsDotsOrNul) {
  EXPECT_EQ(NarrowText(u"\u042F\u042E\U0001F600x"), "???x");
  EXPECT_EQ(NarrowText(u"\u20AC"), "\x80");
  std::string narrowed;
  EXPECT_FALSE(NarrowExact(u"a\u042F", narrowed));
  EXPECT_FALSE(NarrowExact(u"\U0001F600", narrowed));
  EXPECT_FALSE(NarrowExact(u"\xD800", narrowed));  // a lone surrogate
  ASSERT_TRUE(NarrowExact(u"a\u00F1\u20AC", narrowed));
  EXPECT_EQ(narrowed, "a\xF1\x80");
}

TEST(Codepage, Utf8RoundTrip) {
  const std::string text = "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80";  // a ñ € 😀
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  EXPECT_EQ(Utf8ToUtf16("\xFF"), u"\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD");  // cut short
}
