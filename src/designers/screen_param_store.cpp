// screen_param_store.cpp - storing values into parameter texts: by item, quoted, emptied ones removed.
#include "designers/screen_param_store.h"

#include <algorithm>

#include "definitions/screen_params.h"
#include "kernel/ascii_case.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

namespace {

// Checked character by character, not as a number: 12.5 is stored bare, and so is 1-2, while 1,2
// gets quotes.
constexpr std::string_view kPlainNumberChars = ".-1234567890";

// Strips spaces only, not tabs. The result is a view into the caller's text, so that text must
// outlive it.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The inside of one pair of enclosing quotes of the same kind; the text itself otherwise.
std::string_view Unquoted(std::string_view text) {
  // The length check keeps a lone quote character from counting as both ends of a pair.
  if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front())
    return text.substr(1, text.size() - 2);
  return text;
}

// The text in "'" quotes, or in '"' when it holds "'"; false when it holds both.
bool Quoted(std::string_view text, std::string& out) {
  const bool single = text.find('\'') != std::string_view::npos;
  const bool dbl = text.find('"') != std::string_view::npos;
  // ParamSplit knows no escape for a quote inside quotes, so a text holding both kinds cannot be
  // written; `out` is then left as it was.
  if (single && dbl) return false;
  const char quote = single ? '"' : '\'';
  out = std::string(1, quote) + std::string(text) + quote;
  return true;
}

// Undoes ParamSplit exactly, since the split keeps quotes and empty items.
std::string Joined(const std::vector<std::string>& items, char separator) {
  std::string joined;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) joined += separator;
    joined += items[i];
  }
  return joined;
}

// The parameter's name in an item (before "="), upper-cased.
std::string ItemName(std::string_view item) { return AsciiUpper(Trimmed(item.substr(0, item.find('=')))); }

}  // namespace

// Separators inside quotes do not split, and the quotes stay in the items: A$='x:y':B%=3 split at
// ":" gives A$='x:y' and B%=3. An empty list gives one empty item, and an unclosed quote takes the
// rest of the list into its item.
std::vector<std::string> ParamSplit(std::string_view list, char separator) {
  std::vector<std::string> items(1);
  char quote = 0;
  for (const char c : list) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == separator) {
      items.emplace_back();
      continue;
    }
    items.back() += c;
  }
  return items;
}

// Works on copies and assigns `text` only at the end, so a failure leaves it untouched. Item 0
// replaces the whole value; item n, counted from 1, replaces one entry of its comma list.
ParamStored ParamTextStore(std::string& text, std::string_view name, std::string_view value, uint16_t item) {
  std::vector<std::string> items = text.empty() ? std::vector<std::string>{} : ParamSplit(text, ':');
  const std::string wanted = AsciiUpper(Trimmed(name));
  size_t at = items.size();
  // There is no early exit, so the last of several entries with the same name is the one used;
  // `at` stays at the size when none matches.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].find('=') != std::string::npos && ItemName(items[i]) == wanted) at = i;
  std::string old;
  if (at < items.size()) old = Unquoted(Trimmed(std::string_view(items[at]).substr(items[at].find('=') + 1)));
  std::string updated(value);
  if (item) {
    std::vector<std::string> list = old.empty() ? std::vector<std::string>{} : ParamSplit(old, ',');
    // Missing items before the wanted one become empty: X stored as item 3 of A gives A,,X.
    if (list.size() < item) list.resize(item);
    std::string entry(value);
    // An item holding a comma needs quotes of its own, or the next split of the list would break
    // it in two.
    if (entry.find(',') != std::string::npos && !Quoted(value, entry)) return {rc::kDataError, false};
    list[item - 1u] = entry;
    while (!list.empty() && list.back().empty()) list.pop_back();
    // Trailing empty items are gone by now, so clearing item 3 of A,,X leaves just A.
    updated = Joined(list, ',');
  }
  // Also ends the case of an empty value for an absent parameter, so the erase below always has a
  // found entry at `at`.
  if (updated == old) return {};
  if (updated.empty()) {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
  } else {
    std::string shown = updated;
    if (updated.find_first_not_of(kPlainNumberChars) != std::string::npos && !Quoted(updated, shown))
      return {rc::kDataError, false};
    // The name is written as the caller spelled it, replacing the spelling the entry had.
    std::string line = std::string(Trimmed(name)) + "=" + shown;
    if (at < items.size())
      items[at] = std::move(line);
    else
      items.push_back(std::move(line));
  }
  text = Joined(items, ':');
  return {0, true};
}

namespace {

// A parameter item's value as a list: the items, and the quote that enclosed the value (if any).
struct ItemList {
  std::vector<std::string> items;
  std::string quote;
};
ItemList ItemListOf(const std::string& entry) {
  const std::string_view written = Trimmed(std::string_view(entry).substr(entry.find('=') + 1));
  const std::string_view inner = Unquoted(written);
  // A length difference shows that Unquoted took a pair of quotes off; the quote is kept so the
  // value can be written back in the same style.
  return {ParamSplit(inner, ','), inner.size() == written.size() ? std::string() : std::string(1, written.front())};
}

std::vector<std::string> Names(std::initializer_list<uint16_t> params) {
  std::vector<std::string> names;
  for (const uint16_t param : params) {
    PoolScope scope;
    names.emplace_back(ParamName(param).view());
  }
  return names;
}

// Compares exactly, so both sides must already be upper case.
bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The FD$ names of the fields removed: items at..at+removed-1 of FD$, upper-cased.
std::vector<std::string> RemovedNames(const std::vector<std::string>& entries, size_t at, size_t removed) {
  std::vector<std::string> gone;
  const std::string fd = Names({kParamFd}).front();
  for (const std::string& entry : entries) {
    if (entry.find('=') == std::string::npos || ItemName(entry) != fd) continue;
    const std::vector<std::string> items = ItemListOf(entry).items;
    for (size_t i = at; i < at + removed && i < items.size(); ++i)
      if (!Trimmed(items[i]).empty()) gone.push_back(AsciiUpper(Unquoted(Trimmed(items[i]))));
  }
  return gone;
}

}  // namespace

// Here `at` counts from 0, unlike the item number of ParamTextStore. Returns true only when `text`
// was rewritten.
bool ParamTextFieldsMove(std::string& text, size_t at, size_t inserted, size_t removed, size_t fieldCount) {
  if ((!inserted && !removed) || text.empty()) return false;
  const std::vector<std::string> perField = [] {
    std::vector<std::string> names;
    for (const uint16_t param : kPerFieldParams) names.push_back(Names({param}).front());
    return names;
  }();
  const std::vector<std::string> nameLists = Names({kParamEdit, kParamNoEdit, kParamHidden});
  std::vector<std::string> entries = ParamSplit(text, ':');
  // Must be read before the loop, which takes the removed fields' items out of FD$ itself.
  const std::vector<std::string> gone = RemovedNames(entries, at, removed);
  bool changed = false;
  // The loop steps forward inside its branches because erasing an entry already yields the next
  // one.
  for (auto entry = entries.begin(); entry != entries.end();) {
    const size_t equals = entry->find('=');
    const std::string name = equals == std::string::npos ? std::string() : ItemName(*entry);
    const bool byField = Listed(perField, name), byName = !gone.empty() && Listed(nameLists, name);
    if (!byField && !byName) {
      ++entry;
      continue;
    }
    ItemList list = ItemListOf(*entry);
    const size_t before = list.items.size();
    if (byName) {
      // A removed field's variable is no longer there to be named.
      std::erase_if(list.items, [&](const std::string& item) { return Listed(gone, AsciiUpper(Unquoted(Trimmed(item)))); });
    } else if (inserted && at < list.items.size()) {
      // Items from `at` on move up, including one after the fields: with 2 fields, one insertion
      // at 2 turns 1,2,M into 1,2,,M. A list ending before `at` needs nothing, as missing items
      // count as empty.
      list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(at), inserted, std::string());
    } else if (removed && at < std::min(list.items.size(), fieldCount)) {
      // Only the fields' own items go; an item after them (FILEDEF$'s main file) stays.
      const size_t last = std::min({at + removed, list.items.size(), fieldCount});
      list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(at),
                       list.items.begin() + static_cast<std::ptrdiff_t>(last));
    }
    // An equal count means nothing was inserted or erased, so the entry keeps its exact text.
    if (list.items.size() == before) {
      ++entry;
      continue;
    }
    changed = true;
    const std::string value = Joined(list.items, ',');
    // An entry left with no items, or a single blank one, is dropped whole instead of staying as a
    // name without a value.
    if (value.find_first_not_of(' ') == std::string::npos && list.items.size() <= 1) {
      entry = entries.erase(entry);
      continue;
    }
    *entry = entry->substr(0, equals + 1) + list.quote + value + list.quote;
    ++entry;
  }
  if (changed) text = Joined(entries, ':');
  return changed;
}
