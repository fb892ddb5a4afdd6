// html_markers.cpp - BEGIN_TEXT and END_TEXT: where in the page the scanned ranges begin and end.
//
// The begin index (_USER01) numbers the next begin item. A "," list opens a range at each item
// found; an "&" chain opens one range once all its items have been found in order, possibly over
// several lines. Each item is a "|" list of alternatives tried from the last to the first.
#include "expr/sys_vars.h"
#include "html/html_scanner.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

bool IsChain(TextRef begin) { return StrFindChar(begin, 0, '&', true) != kNone; }

// The first alternative of the item (tried from the last) found from `from` on: where, and its
// length; not found when none is.
TextSpan FindAlternative(TextRef line, uint16_t from, TextRef item) {
  for (uint16_t a = StrItemCount(item, '|'); a >= 1; --a) {
    const TextRef alternative = StrUnquote(StrItem(item, '|', a));
    const uint16_t at = StrFindFrom(line, from, alternative, true);
    if (at != kNone) return TextSpan{at, alternative.len};
  }
  return {};
}

// Looks for the begin items in the line, entering the range when they are complete. Answers
// whether an item was found; `start` becomes the position of the last one found.
bool BeginFind(ScanState& state, TextRef line, uint16_t& start) {
  const TextRef begin = state.settings.beginText;
  const bool chain = IsChain(begin);
  const char separator = chain ? '&' : ',';
  const int items = StrItemCount(begin, separator);
  bool found = false;
  for (uint16_t from = 0;;) {
    const int index = IntVarGet(sysvar::kUser01);
    if (index < 1 || index > items) return found;
    const TextSpan marker = FindAlternative(line, from, StrItem(begin, separator, static_cast<uint16_t>(index)));
    if (!marker.found()) return found;
    found = true;
    (void)IntVarSet(sysvar::kUser01, static_cast<int16_t>(index + 1));
    start = marker.offset;
    if (!chain || index + 1 > items) {
      state.flags |= scanflag::kInRange;
      return found;
    }
    // The next item of the chain is looked for after this one.
    from = static_cast<uint16_t>(marker.offset + marker.length);
  }
}

}  // namespace

LineRange HtmlMarkers(ScanState& state, TextRef line) {
  LineRange range{0, line.len, false};
  const int indexAtStart = IntVarGet(sysvar::kUser01);
  bool beginHere = false;
  if ((state.flags & scanflag::kBeginGiven) && !(state.flags & scanflag::kInRange))
    beginHere = BeginFind(state, line, range.start);
  if (!(state.flags & scanflag::kInRange) || !(state.flags & scanflag::kEndGiven)) return range;
  // The end item that belongs to the begin item that opened the range. A chain opens one range
  // only, and a page without begin items is one range from its start: both end at the first item.
  int endIndex = beginHere ? indexAtStart : IntVarGet(sysvar::kUser01) - 1;
  if (endIndex < 1 || IsChain(state.settings.beginText)) endIndex = 1;
  const TextSpan end = FindAlternative(line, range.start, StrItem(state.settings.endText, ',', static_cast<uint16_t>(endIndex)));
  if (end.found()) {
    range.end = end.offset;
    range.endMarker = true;
  }
  return range;
}
