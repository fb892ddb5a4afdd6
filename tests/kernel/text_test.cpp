// Text primitives: quote rules, list edits, cutting, numbers, parameters and bounded formatting.
#include "kernel/text.h"

#include <gtest/gtest.h>

#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "support/kernel_fixture.h"

namespace {

class TextTest : public KernelTest {};

TextRef T(const char* s) { return StrFromC(s); }

// Results count from the beginning of the text, not from the start offset. Inside one kind of
// quote the other kind is ordinary: in the fifth case the double quotes close at 5, single quotes
// then cover 6 to 10 and hide the comma at 8, so the answer is 12.
TEST_F(TextTest, QuoteAwareSearchSkipsQuotedSections) {
  struct Case { const char* text; uint16_t start; char c; bool plain; uint16_t want; };
  const Case cases[] = {
      {"a,'b,c',d", 0, ',', false, 1},
      {"a,'b,c',d", 2, ',', false, 7},   // the comma inside quotes is not found
      {"a,'b,c',d", 2, ',', true, 4},
      {"a'b,c", 0, ',', false, kNone},   // an unclosed quote hides the rest
      {"x\"a'b\"'c,d'e,f", 0, ',', false, 12},
      {"abc", 3, 'c', true, kNone},      // start at the end
      {"", 0, 'a', false, kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrFindChar(T(c.text), c.start, c.c, c.plain), c.want) << c.text << " from " << c.start;
  // A failed text has no characters to search, so it answers like a text without a match.
  EXPECT_EQ(StrFindChar(TextRef::Fail(145), 0, 'a', true), kNone);
}

TEST_F(TextTest, FindAnyFindLastAndCount) {
  EXPECT_EQ(StrFindAny(T("ab'x,'c;d"), 0, T(",;"), false), 7);
  EXPECT_EQ(StrFindAny(T("ab'x,'c;d"), 0, T(",;"), true), 4);
  // Set members on both sides of each 64-value boundary of the byte range, and ones near them
  // that are not members.
  const TextRef edges = T("?@\x7f\x80\xbf\xc0\xff");
  // The seven leading bytes are neighbours that must not match, so the only right answer is 7, the
  // appended member. Bytes from 0x80 up must be treated as unsigned for this to hold.
  for (const int member : {0x3f, 0x40, 0x7f, 0x80, 0xbf, 0xc0, 0xff}) {
    const std::string text = std::string("\x3e\x41\x7e\x81\xbe\xc1\xfe") + static_cast<char>(member);
    EXPECT_EQ(StrFindAny(T(text.c_str()), 0, edges, true), 7) << member;
  }
  EXPECT_EQ(StrFind(T("hello world"), T("wor"), true), 6);
  EXPECT_EQ(StrFind(T("'wor' wor"), T("wor"), false), 6);
  EXPECT_EQ(StrFind(T("ab"), T("abc"), true), kNone);
  // An empty search text is found nowhere, not at offset 0.
  EXPECT_EQ(StrFind(T("aaa"), T(""), true), kNone);
  EXPECT_EQ(StrFindLast(T("a,b,c"), T(","), true, 1), 3);
  // With 0 as last argument any single byte of the second text matches, so the comma at 3 wins
  // over the point at 1. With 2, as in the next line, the two bytes must match together: "ab" is
  // last found at 2.
  EXPECT_EQ(StrFindLast(T("a.b,c"), T(".,"), true, 0), 3);
  EXPECT_EQ(StrFindLast(T("abab"), T("ab"), true, 2), 2);
  // Matches do not overlap: after a hit the search goes on behind it, so "aaaa" holds "aa" twice
  // and not three times.
  EXPECT_EQ(StrCount(T("aaaa"), T("aa"), true), 2);
  EXPECT_EQ(StrCount(T("a,'a',a"), T("a"), false), 2);
}

// The span covers only the content: the inner bracket opens at 3, so the offset is 4 and the
// length 3. StrBracketed, by contrast, takes the outer pair and returns its content with nested
// brackets intact. When opener and closer are the same character, as with %, the next occurrence
// closes. A pair that is not complete yields nothing.
TEST_F(TextTest, InnermostAndBracketed) {
  TextSpan s = StrInnermost(T("(a+(b*c))"), '(', ')', true);
  EXPECT_EQ(s.offset, 4);
  EXPECT_EQ(s.length, 3);
  EXPECT_FALSE(StrInnermost(T("a+b)"), '(', ')', true).found());
  EXPECT_EQ(StrInnermost(T("')(' (x)"), '(', ')', false).offset, 6);

  EXPECT_EQ(Bytes(StrBracketed(T("f(a(b)c)d"), '(', false)), "a(b)c");
  EXPECT_EQ(Bytes(StrBracketed(T("x(a"), '(', false)), "");
  EXPECT_EQ(Bytes(StrBracketed(T("a%NAME%b"), '%', true)), "NAME");
  EXPECT_EQ(Bytes(StrBracketed(T("[a']'b]"), '[', false)), "a']'b");
}

// The count is the separators outside quotes plus one, so a trailing comma adds an empty item and
// "," alone holds two. Only the empty text holds none. Items are numbered from 1 and keep their
// quotes.
TEST_F(TextTest, ItemsFollowTheListRules) {
  EXPECT_EQ(StrItemCount(T("a,b,"), ','), 3);
  EXPECT_EQ(StrItemCount(T(","), ','), 2);
  EXPECT_EQ(StrItemCount(T(""), ','), 0);
  EXPECT_EQ(StrItemCount(T("'a,b',c"), ','), 2);

  TextRef list = T("'a,b',c");
  EXPECT_EQ(Bytes(StrItem(list, ',', 1)), "'a,b'");
  EXPECT_EQ(Bytes(StrItem(list, ',', 2)), "c");
  // An item beyond the end is empty but still points to the end of the list, not to null, so its
  // position stays usable.
  TextRef past = StrItem(list, ',', 5);
  EXPECT_EQ(past.len, 0);
  EXPECT_EQ(past.ptr, list.ptr + list.len);
  EXPECT_EQ(StrItem(list, ',', 0).ptr, list.ptr);

  // Written as an array with an explicit length because a C string would end at the first NUL.
  const char nulList[] = {'a', '\'', 0, 'b', 0, 'c'};
  TextRef nul(nulList, 6);
  EXPECT_EQ(StrItemCount(nul, '\0'), 3);  // NUL lists ignore quotes
  EXPECT_EQ(Bytes(StrItem(nul, '\0', 2)), "b");

  EXPECT_EQ(Bytes(StrAfterItem(T("a,b,c"), ',')), "b,c");
  EXPECT_EQ(StrAfterItem(T("abc"), ',').len, 0);

  // Whole items are compared, with case: S matches neither YES nor SI before it but the fourth
  // item. 0 means not found.
  EXPECT_EQ(StrItemIndex(T("YES,SI,Y,S,ON"), T("S"), ','), 4);
  EXPECT_EQ(StrItemIndex(T("YES,SI,Y,S,ON"), T("Y"), ','), 3);
  EXPECT_EQ(StrItemIndex(T("YES,SI,Y,S,ON"), T("y"), ','), 0);
  EXPECT_EQ(StrItemIndex(T("ab"), T("abc"), ','), 0);
  EXPECT_EQ(StrItemNumber(T("1, ' 42',x, 7 "), ',', 4), 7);
}

// A positive number replaces that item and fills any gap with empty ones: item 4 of "a,b" gives
// "a,b,,x". 0 appends, without a separator if the list is empty. A negative number removes that
// item together with one separator, and removing an item that does not exist leaves the list as it
// was.
TEST_F(TextTest, ItemSetReplacesAppendsAndRemoves) {
  struct Case { const char* list; const char* item; int n; const char* want; };
  const Case cases[] = {
      {"a,b", "x", 4, "a,b,,x"}, {"a,b", "x", 0, "a,b,x"}, {"a,b", "", -1, "b"},
      {"a,b", "", -2, "a"},      {"a,b,c", "", -2, "a,c"}, {"a,b,c", "x", 2, "a,x,c"},
      {"", "x", 1, "x"},         {"", "x", 0, "x"},         {"", "x", 3, ",,x"},
      {"a", "", -1, ""},         {"a,b", "", -5, "a,b"},    {"'a,b',c", "x", 1, "x,c"},
  };
  for (const Case& c : cases) {
    const uint16_t mark = AcumMark();
    ASSERT_EQ(StrItemSet(T(c.list), T(c.item), ',', c.n), 0) << c.list << " " << c.n;
    EXPECT_EQ(Bytes(AcumTop()), c.want) << c.list << " " << c.n;
    // The call returns only a code; its text is the top accumulator. Exactly one may remain, or
    // the caller's marks would no longer match.
    EXPECT_EQ(AcumMark(), mark + 1);
    AcumRelease(mark);
  }
}

TEST_F(TextTest, UnionMinusWidthAndRanges) {
  EXPECT_EQ(Bytes(StrListUnion(T("a,b"), ',', T("b,c"), ',')), "a,b,c");
  // The result uses the separator of the first list, and each list is split by its own.
  EXPECT_EQ(Bytes(StrListUnion(T(""), ',', T("b-c"), '-')), "b,c");
  EXPECT_EQ(Bytes(StrListMinus(T("a,b,c"), ',', T("b"), ',')), "a,c");
  EXPECT_EQ(Bytes(StrListMinus(T("a,b"), ',', T("a,b"), ',')), "");
  EXPECT_EQ(StrItemWidth(T("abc,'de',f"), ',', 0), 3);
  EXPECT_EQ(StrItemWidth(T("abc,'de',f"), ',', 1), 1);
  EXPECT_TRUE(StrInRange(T("3-9"), 9));
  EXPECT_FALSE(StrInRange(T("3-9"), 10));
  EXPECT_TRUE(StrInRange(T("7"), 7));
  // The answer is the position of the range, from 1: 12 lies in 10-20, the third. Both bounds
  // belong to a range, and 0 means that none contains the number.
  EXPECT_EQ(StrRangeIndex(T("1-2,5,10-20"), 12), 3);
  EXPECT_EQ(StrRangeIndex(T("1-2,5"), 4), 0);
}

TEST_F(TextTest, CuttingAndChanging) {
  TextRef abc = T("abcdef");
  // A negative start counts from the end and stops at the first character if it reaches too far.
  // Length 0 means the rest of the text, and a length past the end is cut.
  EXPECT_EQ(Bytes(StrMid(abc, -2, 0)), "ef");
  EXPECT_EQ(Bytes(StrMid(abc, -20, 0)), "abcdef");
  EXPECT_EQ(Bytes(StrMid(abc, 4, 10)), "ef");
  EXPECT_EQ(Bytes(StrMid(abc, 9, 1)), "");
  // kNone is 0xFFFF, so start plus length would wrap to 0 in 16 bits; the length has to be limited
  // without that sum.
  EXPECT_EQ(Bytes(StrMid(abc, 1, kNone)), "bcdef");

  EXPECT_EQ(Bytes(StrUnquote(T("'abc'"))), "abc");
  EXPECT_EQ(Bytes(StrUnquote(T("'abc\""))), "'abc\"");
  // A single quote character is both first and last, but it is no pair and must stay.
  EXPECT_EQ(Bytes(StrUnquote(T("'"))), "'");
  // Only a bare text is put in upper case. A leading blank or enclosing quotes protect the case
  // and are themselves removed.
  EXPECT_EQ(Bytes(StrNormalize(T("abc"))), "ABC");
  EXPECT_EQ(Bytes(StrNormalize(T(" abc"))), "abc");
  EXPECT_EQ(Bytes(StrNormalize(T("'abc'"))), "abc");
  EXPECT_EQ(Bytes(StrTrim(T(" \tab \t"), trim::kLeft)), "ab \t");
  EXPECT_EQ(Bytes(StrTrimSet(T("xxabyx"), trim::kBoth, T("xy"))), "ab");

  EXPECT_EQ(Bytes(StrQuote(T("ab"), '\'')), "'ab'");
  // If the text contains the requested quote, the other kind is used. With both kinds inside,
  // neither can enclose it and the call fails with 163.
  EXPECT_EQ(Bytes(StrQuote(T("a'b"), '\'')), "\"a'b\"");
  EXPECT_EQ(StrQuote(T("a'\"b"), '\'').code(), 163);
  EXPECT_EQ(Bytes(StrEnclose(T("x"), '{')), "{x}");
  EXPECT_EQ(Bytes(StrJoin(T("a"), T(", "), T("b"))), "a, b");
  EXPECT_EQ(Bytes(StrJoin(T(""), T(", "), T("b"))), "b");
  EXPECT_EQ(Bytes(StrCase(T("AbC\xD1"), lettercase::kLower)), "abc\xD1");  // only ASCII letters change case

  // The inserted text is not searched again; otherwise replacing "-" with "--" would not end.
  EXPECT_EQ(Bytes(StrReplace(T("a-b-c"), T("-"), T("--"), true)), "a--b--c");
  EXPECT_EQ(Bytes(StrReplace(T("x'y'x"), T("x"), T("z"), false)), "z'y'z");
  EXPECT_EQ(Bytes(StrReplace(T("a'b'c"), T("'"), T("\""), false)), "a\"b\"c");  // one quote: plain
  EXPECT_EQ(Bytes(StrReplace(T("abc"), T(""), T("z"), true)), "abc");
  // Each byte is translated once, so point and comma swap. Two replacements in a row would turn
  // both into the same character.
  EXPECT_EQ(Bytes(StrTranslate(T("a.b,c"), T(".,"), T(",."))), "a,b.c");
  EXPECT_EQ(Bytes(StrTranslateSeq(T("x&lt;y&gt;"), T("&lt;&gt;"), T("<>"), 2)), "x<y>");
  EXPECT_EQ(Bytes(StrFilter(T("a1b2c3"), T("0123456789"))), "123");
  EXPECT_TRUE(StrAllIn(T("123"), T("0123456789")));
  EXPECT_FALSE(StrAllIn(T("12a"), T("0123456789")));
  EXPECT_EQ(Bytes(StrSqueeze(T("a  b '  ' c"), ' ', false)), "a b '  ' c");
  EXPECT_EQ(Bytes(StrSqueeze(T("a  b '  ' c"), ' ', true)), "a b ' ' c");
  EXPECT_EQ(Bytes(StrRepeat(T("ab"), 3)), "ababab");
  EXPECT_EQ(Bytes(StrNameValue(T("A"), T("1"))), "A=1");
  EXPECT_EQ(StrNameValue(T(""), T("1")).code(), 163);
  // The text keeps its length: from offset 4 only two of the three bytes fit and Z is lost. -2
  // names the same offset from the end.
  EXPECT_EQ(Bytes(StrOverwrite(T("abcdef"), 4, T("XYZ"))), "abcdXY");
  EXPECT_EQ(Bytes(StrOverwrite(T("abcdef"), -2, T("XYZ"))), "abcdXY");
  EXPECT_EQ(std::string(StrCString(T("ab"))), "ab");
  EXPECT_EQ(std::string(StrCString(TextRef::Fail(145))), "");
}

TEST_F(TextTest, FailedTextsPassTheirCodeOn) {
  TextRef bad = TextRef::Fail(rc::kOutOfMemory);
  EXPECT_EQ(StrConcat(bad, T("x")).code(), 145);
  EXPECT_EQ(StrCopy(bad).code(), 145);
  // A failed text carries its code in len, with no characters behind it. Code that reads len
  // without testing for failure first would take 145 for a length.
  EXPECT_EQ(StrMid(bad, 0, 1).len, 145);
  EXPECT_TRUE(StrTrim(bad, trim::kBoth).failed());
  EXPECT_EQ(StrItemSet(bad, T("x"), ',', 1), 145);
  // A comparison cannot pass on a text, so failure has its own number, apart from the results 0, 1
  // and kNone.
  EXPECT_EQ(StrCompare(bad, T("x")), 159);
  EXPECT_EQ(StrCopy(TextRef()).code(), kNone);  // no text turns into (null, 0xFFFF)
  EXPECT_EQ(StrFromC(nullptr).code(), 163);
}

TEST_F(TextTest, CompareAndNumbers) {
  // kNone stands for "less": it is -1 in an unsigned 16-bit result, so a test for a negative value
  // would not catch it.
  EXPECT_EQ(StrCompare(T("ab"), T("abc")), kNone);
  EXPECT_EQ(StrCompare(T("b"), T("abc")), 1);
  EXPECT_EQ(StrCompare(T("ab"), T("ab")), 0);
  EXPECT_EQ(StrCompare(T("\xE1"), T("z")), 1);  // unsigned bytes

  EXPECT_TRUE(StrIsYes(T("si")));
  EXPECT_FALSE(StrIsYes(T(" si")));
  EXPECT_FALSE(StrIsYes(T("")));
  // A yes-word counts as 1, while other text without leading digits gives 0.
  EXPECT_EQ(StrToInt(T("S")), 1);
  EXPECT_EQ(StrToInt(T("12abc")), 12);
  EXPECT_EQ(StrToInt(T("abc")), 0);
  EXPECT_EQ(StrToInt(T("  -7")), -7);
  EXPECT_EQ(StrToInt(T("65537")), 1);  // truncated to 16 bits
  // The 64-bit form stops at its largest value, unlike the 16-bit one above, which wraps.
  EXPECT_EQ(StrToInt64(T("99999999999999999999999")), INT64_MAX);
}

TEST_F(TextTest, FormatIsBoundedAndNotesOverflow) {
  EXPECT_EQ(Bytes(StrFormat(10, "%s-%d", "ab", 42)), "ab-42");
  EXPECT_EQ(Bytes(StrFormat(4, "%s", "abcd")), "abcd");
  const uint16_t mark = AcumMark();
  // The limit counts the bytes of the text, so four fit and five fail. The result is not
  // shortened; the caller gets a failed text, and the error is noted as well.
  TextRef over = StrFormat(4, "%s", "abcde");
  EXPECT_EQ(over.code(), rc::kStringTooLong);
  EXPECT_EQ(AcumMark(), mark);  // nothing left in the pool
  EXPECT_EQ(ErrorLast().code, rc::kStringTooLong);
  EXPECT_EQ(ErrorLast().module, ErrorModule::FormatStrings);
}

TEST_F(TextTest, ParametersInsideTexts) {
  TextRef text = T("x=1 name:abc&y=2");
  // The value follows the colon or equals sign and ends before the ampersand: offset 9, length 3.
  // The key must begin a word, which is why "surname" does not answer for "name".
  TextSpan s = StrParam(text, T("name"), 0);
  ASSERT_TRUE(s.found());
  EXPECT_EQ(Bytes(TextRef(text.ptr + s.offset, s.length)), "abc");
  EXPECT_FALSE(StrParam(T("surname:abc"), T("name"), 0).found());
  EXPECT_EQ(Bytes(StrParamText(text, T("x"), 0)), "1");
  // Mode 1 removes the quotes, and a blank inside them does not end the value. Mode 3 below also
  // returns it in upper case.
  EXPECT_EQ(Bytes(StrParamText(T("a:'p q'/b:2"), T("a"), 1)), "p q");
  EXPECT_EQ(Bytes(StrParamText(T("a:abc"), T("a"), 3)), "ABC");
  EXPECT_EQ(Bytes(StrParamText(T("q:'a:b' a:1"), T("a"), 0)), "1");  // the key inside quotes is skipped
  // The length of 10 is passed by hand because the text contains NULs. In this mode only a NUL
  // ends a value, so the blank in "x y" stays.
  const char nul[] = "A=1\0B=x y\0";
  EXPECT_EQ(Bytes(StrParamText(TextRef(nul, 10), T("B"), kParamNul)), "x y");
}

TEST_F(TextTest, PackedArraysAndFixedBuffers) {
  uint16_t words[3] = {5, 6, 7};
  TextRef packed(reinterpret_cast<const char*>(words), 6);
  EXPECT_EQ(StrElemGet16(packed, 2), 7);
  // Elements count from 0, and reading past the last one gives 0, so a stored 0 looks the same as
  // a missing element.
  EXPECT_EQ(StrElemGet16(packed, 3), 0);
  // The write goes through the text into `words` itself, so the memory behind it must be writable.
  EXPECT_EQ(StrElemSet16(packed, 1, 60), 0);
  EXPECT_EQ(words[1], 60);
  EXPECT_EQ(StrElemSet16(TextRef(packed.ptr, 5), 0, 1), kNone);  // not a whole number of elements
  // Six bytes hold no complete eight-byte element, so nothing is read beyond the end.
  EXPECT_EQ(StrElemGet64(packed, 0), 0);

  uint32_t items[4] = {3, 0, 9, 0};
  uint32_t nine = 9;
  EXPECT_EQ(MemFindItem(items, 4, &nine, 4), 2);
  EXPECT_EQ(MemFindZero(items, 4), 1);

  TextBuffer buf;
  ASSERT_EQ(TextBufferInit(buf, 0, 8), 0);
  // kNone as offset appends, and the answer is only the part just written, not the whole content.
  EXPECT_EQ(Bytes(TextBufferWrite(buf, T("abc"), kNone)), "abc");
  EXPECT_EQ(Bytes(TextBufferWrite(buf, T("de"), kNone)), "de");
  // Writing at an offset replaces bytes in place and does not shorten the rest: "abcde" becomes
  // "Xbcde".
  EXPECT_EQ(Bytes(TextBufferWrite(buf, T("X"), 0)), "X");
  EXPECT_EQ(Bytes(TextBufferText(buf)), "Xbcde");
  // Five bytes are in use, and five more exceed the size of 8. Nothing is written, and the code
  // stays in the buffer, so even the single byte below, which would fit, is refused.
  EXPECT_EQ(TextBufferWrite(buf, T("long!"), kNone).len, 0);
  EXPECT_EQ(buf.code, rc::kStrConcatErr);
  EXPECT_EQ(TextBufferWrite(buf, T("a"), kNone).len, 0);  // sticky
  EXPECT_EQ(Bytes(TextBufferText(buf)), "Xbcde");
  TextBufferFree(buf, 0);
}

TEST_F(TextTest, ReplaceFailureIsNotedUnderStrConcat) {
  std::string big(40000, 'a');
  TextRef text(big.data(), static_cast<uint16_t>(big.size()));
  // The length is 16 bits wide, and 80000 would wrap to 14464 there, so the size has to be
  // computed in a wider type. The returned code and the noted one differ on purpose of the check:
  // each is tested separately.
  TextRef out = StrReplace(text, T("a"), T("bb"), true);  // 80000 bytes cannot be one text
  EXPECT_EQ(out.code(), rc::kStringTooLong);
  EXPECT_EQ(ErrorLast().code, rc::kMemTestError);
  EXPECT_EQ(ErrorLast().module, ErrorModule::StrConcat);
}

}  // namespace
