// The 8-bit <-> 16-bit text conversion must be lossless for every byte.
#include "platform/os/codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(NarrowText(WindowText(all)), all);
  EXPECT_EQ(WindowText("\x80")[0], u'\u20AC');
  EXPECT_EQ(WindowText("\xF1")[0], u'\u00F1');
}

TEST(Codepage, CharactersOutsideTheCodePageKeepTheirLowByte) {
  EXPECT_EQ(NarrowText(u"\u4E41"), "\x41");
  EXPECT_EQ(NarrowText(u"\u20AC"), "\x80");
}

TEST(Codepage, Utf8RoundTrip) {
  const std::string text = "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80";  // a ñ € 😀
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  EXPECT_EQ(Utf8ToUtf16("\xFF"), u"\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD");  // cut short
}
