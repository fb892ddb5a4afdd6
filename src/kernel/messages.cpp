// messages.cpp - answering numbered message requests.
#include "kernel/messages.h"

#include <cstring>

#include "kernel/language.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {
constexpr uint16_t kNumberWidth = 4;
}

uint16_t MsgNumber(TextRef request) {
  if (request.failed()) return 0;
  uint16_t number = 0;
  for (uint16_t i = 0; i < kNumberWidth && i < request.len; ++i) {
    const unsigned char c = request[i];
    // Stops at the first character that is not a digit and keeps what was read: "12 x" gives 12,
    // "x12" gives 0.
    if (c < '0' || c > '9') break;
    number = static_cast<uint16_t>(number * 10 + (c - '0'));
  }
  return number;
}

TextRef MsgText(TextRef request) {
  if (request.failed()) return TextRef::Fail(request.code());
  const uint16_t mark = AcumMark();
  const uint16_t number = MsgNumber(request);
  if (MsgModuleState() == kModulesUntried) {
    request = AcumPush(request);  // loading changes the environment table, where it may lie
    MsgModuleLoad(nullptr, 0);
  }
  if (number != 0 && MsgModuleState() == kModulesIndexed) {
    const TextRef indexed = MsgModuleText(number);
    // The indexed text is a view into the environment table, so it is copied to the pool before it
    // is handed out.
    if (indexed.ok()) return AcumKeep(mark, indexed);
  }
  // The default starts after the number and one separator: "0123 Save" gives "Save".
  if (number != 0 && request.len > kNumberWidth) return AcumKeep(mark, StrMid(request, kNumberWidth + 1, kNone));
  return AcumKeep(mark, MsgBuiltin(request));
}

TextRef MsgBuiltin(TextRef request) {
  // The comparison below reads four bytes of the request, so shorter ones are turned away here.
  if (request.failed() || request.len < kNumberWidth) return ""_t;
  const TextRef catalog = MsgCatalog();
  for (uint16_t at = 0; at + kNumberWidth < catalog.len;) {
    const uint16_t end = StrFindChar(catalog, at, '\t', true);
    const uint16_t stop = end == kNone ? catalog.len : end;
    // A blank must follow the four characters, which keeps the further lines of menu entries from
    // matching unless they have that form too.
    if (catalog[at + kNumberWidth] == ' ' && std::memcmp(catalog.ptr + at, request.ptr, kNumberWidth) == 0)
      return TextRef(catalog.ptr + at + kNumberWidth + 1, static_cast<uint16_t>(stop - at - kNumberWidth - 1));
    if (end == kNone) break;
    // Steps over the tab to the next entry.
    at = static_cast<uint16_t>(end + 1);
  }
  return ""_t;
}
