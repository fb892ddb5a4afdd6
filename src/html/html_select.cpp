// html_select.cpp - the lists of the scan parameters and the nine checks that select an item.
#include <cstdio>

#include "html/html_scanner.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

// An item of a list as it is compared: trimmed and unquoted.
TextRef ListItem(TextRef list, char separator, uint16_t n) { return StrUnquote(StrTrim(StrItem(list, separator, n), trim::kBoth)); }

// An item is cut at "-": "3-5" gives low 3 and high 5 and holds 3, 4 and 5, while "4" has one
// part, so high stays 0 and then becomes 4. For that reason "5-0" holds just 5, and a reversed
// "7-3" holds no number.
bool RangeHolds(TextRef range, int64_t n) {
  const int64_t low = StrToInt64(StrItem(range, '-', 1));
  int64_t high = StrItemCount(range, '-') >= 2 ? StrToInt64(StrItem(range, '-', 2)) : 0;
  if (high == 0) high = low;
  return low <= n && n <= high;
}

// The counter of tag k; tags from index 32 on are not counted and read 0.
uint16_t TagCounter(const ScanState& state, uint16_t tag) { return tag < kHtmlCounters ? state.counters[tag] : 0; }

// True when the number, in decimal, is one of the list's items.
bool NumberListed(TextRef list, uint16_t number) {
  // Room for the five digits of 65535 and the closing zero.
  char digits[8];
  const int length = std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(number));
  const std::string_view decimal(digits, static_cast<size_t>(length));
  const uint16_t items = StrItemCount(list, ',');
  // Items are compared as text and not as ranges: for counter 7 the item "7" matches, but "07" and
  // "6-8" do not.
  for (uint16_t i = 1; i <= items; ++i)
    if (ListItem(list, ',', i).view() == decimal) return true;
  return false;
}

// Check 6: the table, row and column counters against their select and avoid range lists.
bool CountersSelected(const ScanState& state) {
  const ScanSettings& s = state.settings;
  // An empty list sets no limit. Select and avoid both apply, so a value in both lists is
  // rejected.
  for (uint16_t counter : {kColumnCounter, kRowCounter, kTableCounter}) {
    const uint16_t value = state.counters[counter];
    if (s.selectRanges[counter].len && !HtmlRangeListHolds(s.selectRanges[counter], value)) return false;
    if (s.avoidRanges[counter].len && HtmlRangeListHolds(s.avoidRanges[counter], value)) return false;
  }
  return true;
}

// Checks 8 and 9: the tag's own SELECT_LIMIT, AVOID_LIMIT and SELECT_MATCHS lists.
bool TagListsSelected(const ScanState& state, uint16_t tag) {
  const ScanSettings& s = state.settings;
  if (!s.perTagLists) return true;
  // The lists that HtmlTagList makes are needed for this one decision, and the scope releases them
  // on each return.
  PoolScope scope;
  const uint16_t counter = TagCounter(state, tag);
  // Tags from index 32 on have no counter, so no limit is looked up for them. Tag 0 has an empty
  // name, so its limits are read as SELECT_LIMIT() and AVOID_LIMIT().
  if (tag < kHtmlCounters) {
    const TextRef select = HtmlTagList(s, "SELECT_LIMIT", tag);
    if (select.len && !HtmlRangeListHolds(select, counter)) return false;
    const TextRef avoid = HtmlTagList(s, "AVOID_LIMIT", tag);
    if (avoid.len && HtmlRangeListHolds(avoid, counter)) return false;
  }
  if (tag != 0) {
    const TextRef matchs = HtmlTagList(s, "SELECT_MATCHS", tag);
    if (matchs.len && !NumberListed(matchs, counter)) return false;
  }
  return true;
}

}  // namespace

bool HtmlRangeListHolds(TextRef ranges, int64_t n) {
  const uint16_t items = StrItemCount(ranges, ',');
  for (uint16_t i = 1; i <= items; ++i)
    if (RangeHolds(ListItem(ranges, ',', i), n)) return true;
  return false;
}

bool HtmlCellListHolds(TextRef cells, const uint16_t* counters) {
  const uint16_t items = StrItemCount(cells, ',');
  for (uint16_t i = 1; i <= items; ++i) {
    const TextRef cell = ListItem(cells, ',', i);
    bool holds = StrItemCount(cell, ';') == 3;
    // The part number is also the counter index (1 table, 2 row, 3 column). "1;2-3;4" holds table
    // 1, row 3, column 4; with row 4 part 2 fails and the column is not looked at.
    for (uint16_t part = 1; holds && part <= 3; ++part)
      holds = HtmlRangeListHolds(ListItem(cell, ';', part), counters[part]);
    if (holds) return true;
  }
  return false;
}

bool HtmlCellListMalformed(TextRef cells) {
  const uint16_t items = StrItemCount(cells, ',');
  for (uint16_t i = 1; i <= items; ++i)
    if (StrItemCount(ListItem(cells, ',', i), ';') != 3) return true;
  return false;
}

bool HtmlContainsWord(TextRef text, TextRef words) {
  const uint16_t items = StrItemCount(words, ',');
  for (uint16_t i = 1; i <= items; ++i) {
    // Unquoted but not trimmed, unlike ListItem, so blanks beside the word count in the search.
    const TextRef word = StrUnquote(StrItem(words, ',', i));
    if (word.len && StrFind(text, word, true) != kNone) return true;
  }
  return false;
}

// Works on the item and counters as they stand, so TagCount and any reset must come first. The
// per-tag lists come last, as they may need a command-line lookup for each item.
bool HtmlSelected(const ScanState& state, TextRef item, uint16_t tag, ItemKind kind) {
  const ScanSettings& s = state.settings;
  const bool tagParameter = kind == ItemKind::kTagParameter;
  // In text mode every item arrives with tag 0, so this check must not apply there.
  if (!s.textMode && tag == 0 && !s.outTagText) return false;
  if (tagParameter && !s.inTagParms) return false;
  if (item.len == 0 && !(tagParameter ? s.nullTagParm : s.nullText)) return false;
  if (s.avoidMatchs.len && HtmlContainsWord(item, s.avoidMatchs)) return false;
  // Tag 0 has no name to look up. This also keeps text mode working, where SELECT_TAGS is the word
  // NONE and not a list of tags.
  if (tag != 0) {
    const TextRef name = HtmlTagName(s, tag);
    if (s.selectTags.len && StrItemIndex(s.selectTags, name, ',') == 0) return false;
    if (s.avoidTags.len && StrItemIndex(s.avoidTags, name, ',') != 0) return false;
  }
  if (!CountersSelected(state)) return false;
  if (s.selectCel.len && !HtmlCellListHolds(s.selectCel, state.counters)) return false;
  if (s.avoidCel.len && HtmlCellListHolds(s.avoidCel, state.counters)) return false;
  return TagListsSelected(state, tag);
}
