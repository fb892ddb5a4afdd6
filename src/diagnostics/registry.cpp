// registry.cpp - registry paths taken apart and handed to the registry host.
#include "diagnostics/registry.h"

#include <string>

#include "kernel/pool.h"
#include "kernel/text.h"
#include "os/codepage.h"
#include "os/registry_host.h"

namespace {
// 1024 bytes of 16-bit text, as the value buffer holds.
constexpr size_t kValueUnits = 512;
}  // namespace

TextRef RegistryRead(TextRef path) {
  if (path.failed()) return TextRef();
  const uint16_t first = StrFindChar(path, 0, '\\', true);
  const uint16_t last = StrFindLast(path, "\\"_t, true, 1);
  if (first == kNone) return TextRef();
  const uint16_t root = StrItemIndex(kRegistryRoots, StrMid(path, 0, first), ',');
  if (root == 0) return TextRef();
  const TextRef subKey = StrMid(path, first + 1, last > first ? last - first - 1 : 0);
  const TextRef valueName = StrMid(path, last + 1, kNone);

  char16_t buffer[kValueUnits] = {};
  if (!HostRegistryRead(static_cast<RegistryRoot>(root), subKey.view(), valueName.view(), buffer, kValueUnits))
    return TextRef();
  // The value is NUL-terminated inside the buffer; one that fills it whole did not fit.
  const std::u16string_view all(buffer, kValueUnits);
  const size_t end = all.find(u'\0');
  if (end == std::u16string_view::npos) return TextRef();
  const std::string narrow = NarrowText(all.substr(0, end));
  return AcumPush(TextRef(narrow.data(), static_cast<uint16_t>(narrow.size())));
}
