// var_names.cpp - the hash index over the variable name lists of environment group 12.
//
// One open-addressing table per list, at most half full, in a block of the variable store that
// also holds a copy of the list: entries are spans of that copy, so a look-up reads nothing of the
// environment table but the group's stamp. An entry holds its item number (0 marks a free one).
#include "expr/var_names.h"

#include <algorithm>
#include <cstring>

#include "expr/variables.h"
#include "kernel/env_table.h"
#include "kernel/memory.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

constexpr uint16_t kNameLists = 4;
constexpr uint32_t kSmallestTable = 64;
constexpr uint32_t kSmallestCopy = 1024;

struct NameEntry {
  uint16_t offset;
  uint16_t length;
  uint16_t item;   // 1-based; 0 marks a free entry
  uint16_t check;  // upper bits of the name's hash: most other names are passed without a compare
};

struct NameIndex {
  NameEntry* entries = nullptr;  // the block: `capacity` entries (a power of two), then the copy
  char* names = nullptr;         // the copy of the list, `namesRoom` bytes
  uint32_t capacity = 0;
  uint32_t used = 0;
  uint32_t namesRoom = 0;
  uint32_t namesUsed = 0;
  uint64_t generation = 0;  // the environment table the block was had under
  uint64_t stamp = 0;       // group 12's stamp when the index was last in step with the list
  uint64_t refusedAt = 0;   // group 12's stamp when a block was refused: no new request until it changes
  bool quoted = false;      // the list holds a quote, so its items are not simply cut at commas
};

NameIndex gIndex[kNameLists];

// FNV-1a, then mixed so that names differing only in a digit spread over the low bits too.
uint32_t Hash(const char* bytes, uint16_t length) {
  uint32_t h = 2166136261u;
  for (uint16_t i = 0; i < length; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  return h ^ (h >> 16);
}

uint16_t CheckBits(uint32_t hash) { return static_cast<uint16_t>(hash >> 16); }

bool HasQuote(TextRef text) {
  return std::memchr(text.ptr, '\'', text.len) != nullptr || std::memchr(text.ptr, '"', text.len) != nullptr;
}

// A block had under an earlier environment table went with that table's block table.
void DropStale(NameIndex& index) {
  if (index.generation != EnvGeneration()) index = NameIndex{};
}

// Stamps are never handed out twice, so an equal stamp also means the same table.
bool InStep(const NameIndex& index) { return index.entries && index.stamp == EnvGroupStamp(kVarNamesGroup); }

// Names are short: a loop compares them faster than a call to memcmp.
bool SameBytes(const char* a, const char* b, uint16_t length) {
  for (uint16_t i = 0; i < length; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The entry holding `name`, or the free entry where it would go.
NameEntry& Slot(const NameIndex& index, const char* name, uint16_t length) {
  const uint32_t hash = Hash(name, length);
  const uint32_t mask = index.capacity - 1;
  for (uint32_t at = hash & mask;; at = (at + 1) & mask) {
    NameEntry& entry = index.entries[at];
    if (entry.item == 0 || (entry.check == CheckBits(hash) && entry.length == length &&
                            SameBytes(index.names + entry.offset, name, length)))
      return entry;
  }
}

// Indexes the name at `offset` in the copy unless an equal earlier item is indexed already (the
// first one is the one found). False when the table would become more than half full.
bool Insert(NameIndex& index, uint16_t offset, uint16_t length, uint16_t item) {
  if ((index.used + 1) * 2 > index.capacity) return false;
  NameEntry& entry = Slot(index, index.names + offset, length);
  if (entry.item == 0) {
    entry = NameEntry{offset, length, item, CheckBits(Hash(index.names + offset, length))};
    ++index.used;
  }
  return true;
}

// A block for `items` names in `bytes` of list, with room to grow before the next rebuild; the
// old block is reused when it is large enough.
bool MakeRoom(NameIndex& index, uint32_t items, uint32_t bytes) {
  if (index.entries && index.capacity >= items * 2 && index.namesRoom >= bytes) {
    std::memset(index.entries, 0, index.capacity * sizeof(NameEntry));
    return true;
  }
  if (index.entries && MemFree(owner::kVariables, index.entries) != rc::kOk) return false;
  index = NameIndex{};
  uint32_t capacity = kSmallestTable;
  while (capacity < items * 4) capacity *= 2;
  const uint32_t namesRoom = std::max(kSmallestCopy, bytes * 2);
  char* block = MemAlloc(owner::kVariables, capacity * sizeof(NameEntry) + namesRoom);
  if (!block) return false;
  index.entries = reinterpret_cast<NameEntry*>(block);
  index.names = block + capacity * sizeof(NameEntry);
  index.capacity = capacity;
  index.namesRoom = namesRoom;
  index.generation = EnvGeneration();
  return true;
}

// Reads list `slot` into the index, cutting items as StrItemIndex does (commas inside quotes do
// not count). False when no block could be had.
bool Rebuild(NameIndex& index, uint16_t slot) {
  const uint64_t stamp = EnvGroupStamp(kVarNamesGroup);
  if (index.refusedAt == stamp) return false;
  const TextRef list = EnvGet(kVarNamesGroup, slot);
  const uint32_t mostItems = static_cast<uint32_t>(std::count(list.ptr, list.ptr + list.len, ',')) + 1;
  if (!MakeRoom(index, mostItems, list.len)) {
    index.refusedAt = stamp;
    return false;
  }
  std::memcpy(index.names, list.ptr, list.len);
  index.namesUsed = list.len;
  index.used = 0;
  index.quoted = HasQuote(list);
  uint32_t start = 0;
  for (uint16_t item = 1; list.len > 0; ++item) {
    const uint16_t end = StrFindChar(list, static_cast<uint16_t>(start), ',', false);
    const uint32_t stop = end == kNone ? list.len : end;
    if (stop > start) Insert(index, static_cast<uint16_t>(start), static_cast<uint16_t>(stop - start), item);
    if (end == kNone) break;
    start = stop + 1;
  }
  index.stamp = stamp;
  return true;
}

}  // namespace

uint16_t VarNamesFind(uint16_t slot, TextRef name) {
  if (slot >= kNameLists || name.failed() || name.len == 0) return StrItemIndex(EnvGet(kVarNamesGroup, slot), name, ',');
  NameIndex& index = gIndex[slot];
  if (!InStep(index)) {
    DropStale(index);
    if (!Rebuild(index, slot)) return StrItemIndex(EnvGet(kVarNamesGroup, slot), name, ',');
  }
  return Slot(index, name.ptr, name.len).item;
}

void VarNamesAppended(uint16_t slot, uint64_t stampBefore, TextRef name, uint16_t item) {
  const uint64_t stampNow = EnvGroupStamp(kVarNamesGroup);
  for (uint16_t s = 0; s < kNameLists; ++s) {
    NameIndex& index = gIndex[s];
    DropStale(index);
    if (!index.entries || index.stamp != stampBefore) continue;
    if (s != slot) {
      index.stamp = stampNow;  // the change touched list `slot` only
      continue;
    }
    // The list is now the copy, a comma unless it was empty, and the name. A plain name in a list
    // without quotes is one more item; anything else is left to a fresh read at the next look-up.
    const uint32_t comma = index.namesUsed > 0 ? 1 : 0;
    const bool plain = name.ok() && name.len > 0 && !index.quoted && !HasQuote(name) &&
                       std::memchr(name.ptr, ',', name.len) == nullptr;
    if (!plain || index.namesUsed + comma + name.len > index.namesRoom) continue;
    if (comma) index.names[index.namesUsed] = ',';
    const uint32_t offset = index.namesUsed + comma;
    std::memcpy(index.names + offset, name.ptr, name.len);
    if (!Insert(index, static_cast<uint16_t>(offset), name.len, item)) continue;
    index.namesUsed = offset + name.len;
    index.stamp = stampNow;
  }
}

ResultCode VarNamesRelease() {
  ResultCode first = rc::kOk;
  for (NameIndex& index : gIndex) {
    DropStale(index);
    if (index.entries) {
      const ResultCode freed = MemFree(owner::kVariables, index.entries);
      if (first == rc::kOk) first = freed;
    }
    index = NameIndex{};
  }
  return first;
}
