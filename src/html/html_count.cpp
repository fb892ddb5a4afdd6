// html_count.cpp - counting words in the scanned lines with the _# counters, and COUNT_SHOW.
//
// Pattern i (0-based) of COUNT_MASKS and word group j (1-based, of n) of COUNT_WORDS count into
// counter j + i * n: every occurrence in a line of the pattern with one of the group's ";"
// alternatives in place of its "%s" raises it by one.
#include "html/html_scanner.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

constexpr TextRef kDigits = "0123456789"_t;

// Raises (+1) or lowers (-1) counter c of _#.
ResultCode CounterStep(uint16_t counter, int step) {
  PoolScope scope;
  const unsigned c = counter;
  return HtmlExprRun(StrFormat(48, "_#(%u)=_#(%u)%c1", c, c, step > 0 ? '+' : '-'));
}

// The pattern with its first "%s" replaced by the word; the rest is taken as written (the
// pattern is matched as text, never used as a format). A new accumulator.
TextRef PatternWith(TextRef pattern, TextRef word) {
  const uint16_t mark = AcumMark();
  const uint16_t at = StrFind(pattern, "%s"_t, true);
  if (at == kNone) return AcumKeep(mark, pattern);
  const TextRef joined = StrConcat(StrConcat(StrMid(pattern, 0, at), word), StrMid(pattern, at + 2, kNone));
  return AcumKeep(mark, joined);
}

// Raises the counter once for every occurrence of `needle` in the part; remembers it as the last.
ResultCode OccurrencesCount(ScanState& state, TextRef part, TextRef needle, uint16_t counter) {
  for (uint16_t at = StrFind(part, needle, true); at != kNone;
       at = StrFindFrom(part, static_cast<uint16_t>(at + needle.len), needle, true)) {
    if (ResultCode failed = CounterStep(counter, +1)) return failed;
    state.lastCounted = counter;
  }
  return rc::kOk;
}

bool IsNumber(TextRef text) { return text.len > 0 && StrAllIn(text, kDigits); }

// The value of _#(n) written to the output.
ResultCode CounterShow(ScanState& state, uint16_t counter) {
  PoolScope scope;
  return HtmlOutput(state, HtmlExprValue(StrFormat(16, "_#(%u)", static_cast<unsigned>(counter))));
}

// One COUNT_SHOW item: a counter, a range of counters (separated), or an expression's value.
ResultCode ShowItem(ScanState& state, TextRef item) {
  if (IsNumber(item)) return CounterShow(state, static_cast<uint16_t>(StrToInt64(item)));
  const TextRef low = StrItem(item, '-', 1), high = StrItem(item, '-', 2);
  if (StrItemCount(item, '-') == 2 && IsNumber(low) && IsNumber(high)) {
    const int64_t last = StrToInt64(high);
    for (int64_t c = StrToInt64(low); c <= last && c < kNone; ++c) {
      if (c > StrToInt64(low)) {
        PoolScope scope;
        if (ResultCode failed = HtmlOutput(state, HtmlSeparatorValue(state.settings.separator))) return failed;
      }
      if (ResultCode failed = CounterShow(state, static_cast<uint16_t>(c))) return failed;
    }
    return rc::kOk;
  }
  PoolScope scope;
  return HtmlOutput(state, HtmlExprValue(item));
}

}  // namespace

ResultCode HtmlCountStart(const ScanSettings& s) {
  // The counters are 1 to patterns x groups: the array is made that large when it does not exist
  // yet (it never grows afterwards), and exactly those counters are cleared.
  PoolScope scope;
  const unsigned last = unsigned{StrItemCount(s.countMasks, ',')} * StrItemCount(s.countWords, ',');
  if (last == 0) return HtmlExprRun("_#('CLS')"_t);
  if (last >= kNone) return rc::kDataOutBound;
  if (ResultCode failed = HtmlExprRun(StrFormat(32, "_#('DIM';%u)", last))) return failed;
  return HtmlExprRun(StrFormat(40, "_#('CLS';1;%u)", last));
}

ResultCode HtmlCountLine(ScanState& state, TextRef part) {
  const ScanSettings& s = state.settings;
  const uint16_t patterns = StrItemCount(s.countMasks, ',');
  const uint16_t groups = StrItemCount(s.countWords, ',');
  for (uint16_t i = 0; i < patterns; ++i) {
    const TextRef pattern = StrUnquote(StrItem(s.countMasks, ',', i + 1));
    for (uint16_t j = 1; j <= groups; ++j) {
      const TextRef group = StrUnquote(StrItem(s.countWords, ',', j));
      const uint16_t counter = static_cast<uint16_t>(j + i * groups);
      for (uint16_t a = 1; a <= StrItemCount(group, ';'); ++a) {
        PoolScope scope;
        const TextRef needle = PatternWith(pattern, StrItem(group, ';', a));
        if (needle.failed()) return needle.code();
        if (ResultCode failed = OccurrencesCount(state, part, needle, counter)) return failed;
      }
    }
  }
  const uint16_t backWords = StrItemCount(s.countBack, ',');
  for (uint16_t w = 1; w <= backWords && state.lastCounted; ++w) {
    const TextRef word = StrUnquote(StrItem(s.countBack, ',', w));
    if (word.len == 0 || StrFind(part, word, true) == kNone) continue;
    if (ResultCode failed = CounterStep(state.lastCounted, -1)) return failed;
    state.lastCounted = 0;
  }
  return rc::kOk;
}

ResultCode HtmlCountShow(ScanState& state) {
  const TextRef show = state.settings.countShow;
  const uint16_t items = StrItemCount(show, ',');
  for (uint16_t i = 1; i <= items; ++i) {
    PoolScope scope;
    if (ResultCode failed = ShowItem(state, StrUnquote(StrTrim(StrItem(show, ',', i), trim::kBoth)))) return failed;
    if (ResultCode failed = HtmlOutput(state, HtmlSeparatorValue(state.settings.separator))) return failed;
  }
  return rc::kOk;
}
