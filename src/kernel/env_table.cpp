// env_table.cpp - the environment table packed into one block, and %NAME% expansion.
//
// Block layout: 39 group counts (16-bit), 2048 slot lengths (16-bit), then the slot texts in flat
// order with no separators. A slot's text starts at the sum of the lengths of all slots before it,
// so a change of one slot moves the texts of every later slot with one overlap-safe move.
#include "kernel/env_table.h"

#include <cstring>

#include "kernel/last_error.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

constexpr uint32_t kTextsOffset = (kEnvGroups + kEnvSlots) * 2;

struct EnvTable {
  char* buffer = nullptr;
  uint16_t slotsUsed = 0;
  uint16_t textUsed = 0;
  uint16_t groupCapacity = 0;
  uint16_t slotCapacity = 0;
  uint16_t textRoom = 0;
  uint64_t generation = 0;           // the stamp taken when this table was made
  uint64_t stamps[kEnvGroups] = {};  // each group's stamp of its last change
};

EnvTable gEnv;
// Source of the change stamps; never reset, so no stamp is ever handed out twice.
uint64_t gLastStamp = 0;

void GroupChanged(uint16_t group) { gEnv.stamps[group] = ++gLastStamp; }

uint16_t* Counts() { return reinterpret_cast<uint16_t*>(gEnv.buffer); }
uint16_t* Lengths() { return reinterpret_cast<uint16_t*>(gEnv.buffer + kEnvGroups * 2); }
char* Texts() { return gEnv.buffer + kTextsOffset; }

// Flat index of a group's first slot.
uint32_t GroupStart(uint16_t group) {
  uint32_t start = 0;
  for (uint16_t g = 0; g < group; ++g) start += Counts()[g];
  return start;
}

// Offset in the text area of the slot at flat index `flat`.
uint32_t TextOffset(uint32_t flat) {
  uint32_t offset = 0;
  const uint16_t* lengths = Lengths();
  for (uint32_t i = 0; i < flat; ++i) offset += lengths[i];
  return offset;
}

bool IsQueue(uint16_t group) { return group >= kEnvFirstQueue && group < kEnvGroups; }

bool InsideTable(TextRef text) {
  return text.ok() && text.ptr >= gEnv.buffer && text.ptr < gEnv.buffer + kEnvBufferSize;
}

// EnvSet's work once the text is safe from moving; 0 or 159.
ResultCode StoreSlot(uint16_t group, uint16_t slot, TextRef text) {
  const uint16_t flat = EnvIndex(group, slot, true);
  if (flat == kNone) return rc::kStrOutBound;
  const uint16_t count = Counts()[group];
  const int added = int{slot} - count + 1;
  const uint16_t oldLength = added > 0 ? 0 : Lengths()[flat];
  if (gEnv.slotsUsed + added >= gEnv.slotCapacity) return rc::kStrOutBound;
  if (int{gEnv.textUsed} + text.len - oldLength >= gEnv.textRoom) return rc::kStrOutBound;

  if (added > 0) {
    const uint32_t groupEnd = GroupStart(group) + count;
    uint16_t* lengths = Lengths();
    std::memmove(lengths + groupEnd + added, lengths + groupEnd, (gEnv.slotsUsed - groupEnd) * 2u);
    std::memset(lengths + groupEnd, 0, added * 2u);
    gEnv.slotsUsed = static_cast<uint16_t>(gEnv.slotsUsed + added);
    Counts()[group] = static_cast<uint16_t>(slot + 1);
  }
  const uint32_t offset = TextOffset(flat);
  char* texts = Texts();
  std::memmove(texts + offset + text.len, texts + offset + oldLength, gEnv.textUsed - offset - oldLength);
  std::memcpy(texts + offset, text.ptr, text.len);
  Lengths()[flat] = text.len;
  gEnv.textUsed = static_cast<uint16_t>(gEnv.textUsed + text.len - oldLength);
  GroupChanged(group);
  return rc::kOk;
}

// Group 0's names for expansion, standing for slots 1 to 7 in this order.
constexpr TextRef kAppNames = "COMMANDLINE,APNAME,APDESCRIP,LANGMODULE,DOCPATH,DATAPATH,HELPPATH"_t;
constexpr TextRef kDatabaseNames = "DATABASE_HOST,DATABASE_DBNAME,DATABASE_USER,DATABASE_PASSW"_t;

// The value a %NAME% reference stands for (a view or a new accumulator).
TextRef ExpansionValue(TextRef name) {
  const uint16_t slot = StrItemIndex(kAppNames, name, ',');
  if (slot == env::kApName) return StrMid(StrItem(EnvGet(env::kAppGroup, env::kApName), ':', 1), 0, 2);
  if (slot != 0) return EnvGet(env::kAppGroup, slot);
  const uint16_t item = StrItemIndex(kDatabaseNames, name, ',');
  if (item != 0) return StrNormalize(StrItem(EnvGet(env::kAppGroup, env::kDatabase), ',', item));
  return ""_t;
}

}  // namespace

bool EnvReady() { return gEnv.buffer != nullptr && MemControl().tableSize != 0; }

ResultCode EnvInit() {
  const ResultCode memory = MemInit();
  if (memory != rc::kOk && memory != rc::kUndefinedWarning) return memory;
  gEnv = EnvTable{};
  gEnv.buffer = MemAlloc(owner::kEnvironment, kEnvBufferSize);
  if (!gEnv.buffer) return rc::kOutOfMemory;
  gEnv.groupCapacity = kEnvGroups;
  gEnv.slotCapacity = kEnvSlots;
  gEnv.textRoom = static_cast<uint16_t>(kEnvTextRoom);
  gEnv.generation = ++gLastStamp;
  for (uint64_t& stamp : gEnv.stamps) stamp = gEnv.generation;
  return rc::kOk;
}

uint64_t EnvGeneration() { return EnvReady() ? gEnv.generation : 0; }

uint64_t EnvGroupStamp(uint16_t group) { return EnvReady() && group < kEnvGroups ? gEnv.stamps[group] : 0; }

uint16_t EnvIndex(uint16_t group, uint16_t slot, bool note) {
  uint32_t flat = kEnvSlots;
  if (EnvReady() && group < kEnvGroups) flat = GroupStart(group) + slot;
  if (flat < kEnvSlots) return static_cast<uint16_t>(flat);
  if (note) ErrorNote(note::kFirst, ErrorModule::DynStrings, rc::kStrOutBound, 0);
  return kNone;
}

ResultCode EnvSet(uint16_t group, uint16_t slot, TextRef text) {
  if (text.ptr == nullptr && text.len == 0) text = ""_t;  // "no text" stores as the empty text
  const uint16_t mark = AcumMark();
  // A text taken from the table itself would move under the copy.
  const TextRef safe = InsideTable(text) ? AcumPush(text) : text;
  const ResultCode result = safe.failed() ? safe.code() : StoreSlot(group, slot, safe);
  if (result != rc::kOk) ErrorNote(note::kFirst, ErrorModule::StringAssign, rc::kLoadStrError, 0);
  AcumRelease(mark);
  return result;
}

TextRef EnvGet(uint16_t group, uint16_t slot) {
  if (!EnvReady() || group >= kEnvGroups || slot >= Counts()[group]) return ""_t;
  const uint32_t flat = GroupStart(group) + slot;
  return TextRef(Texts() + TextOffset(flat), Lengths()[flat]);
}

ResultCode EnvDelete(uint16_t group, uint16_t slot) {
  if (EnvIndex(group, 0, true) == kNone) return rc::kStrOutBound;
  const uint16_t count = Counts()[group];
  if (count == 0) return rc::kOk;
  if (slot >= count) {
    if (ResultCode failed = EnvSet(group, slot, ""_t)) return failed;
  }
  const uint32_t flat = GroupStart(group) + slot;
  const uint32_t offset = TextOffset(flat);
  uint16_t* lengths = Lengths();
  const uint16_t length = lengths[flat];
  char* texts = Texts();
  std::memmove(texts + offset, texts + offset + length, gEnv.textUsed - offset - length);
  std::memmove(lengths + flat, lengths + flat + 1, (gEnv.slotsUsed - flat - 1) * 2u);
  lengths[gEnv.slotsUsed - 1] = 0;
  --gEnv.slotsUsed;
  gEnv.textUsed = static_cast<uint16_t>(gEnv.textUsed - length);
  --Counts()[group];
  GroupChanged(group);
  return rc::kOk;
}

uint16_t EnvCount(uint16_t group) {
  if (!EnvReady()) return 0;
  if (group < kEnvGroups) return Counts()[group];
  if (group != kEnvWorkGroups) return 0;
  uint16_t total = 0;
  for (uint16_t g = 30; g < kEnvGroups; ++g) total = static_cast<uint16_t>(total + Counts()[g]);
  return total;
}

ResultCode EnvPush(uint16_t group, TextRef text) { return EnvSet(group, EnvCount(group), text); }

TextRef EnvTop(uint16_t group) {
  const uint16_t count = EnvCount(group);
  if (count == 0 || group >= kEnvGroups) return ""_t;
  return EnvGet(group, IsQueue(group) ? 0 : static_cast<uint16_t>(count - 1));
}

ResultCode EnvPop(uint16_t group) {
  const uint16_t count = EnvCount(group);
  if (count == 0 || group >= kEnvGroups) return group >= kEnvGroups ? rc::kStrOutBound : rc::kOk;
  return EnvDelete(group, IsQueue(group) ? 0 : static_cast<uint16_t>(count - 1));
}

ResultCode EnvTrimTo(uint16_t group, uint16_t n) {
  ResultCode last = rc::kOk;
  while (EnvCount(group) > n) {
    last = EnvPop(group);
    if (last != rc::kOk) break;
  }
  return last;
}

TextRef EnvExpand(TextRef text) {
  if (text.failed()) return TextRef::Fail(text.code());
  const uint16_t mark = AcumMark();
  TextRef current = text;
  for (uint16_t insertingPasses = 0;;) {
    const TextRef name = StrBracketed(current, '%', true);
    if (name.len == 0) break;  // no pair, or an empty pair that ends the expansion
    const TextRef value = ExpansionValue(name);
    if (value.len != 0 && ++insertingPasses > kEnvExpandPasses) break;
    const TextRef reference(name.ptr - 1, static_cast<uint16_t>(name.len + 2));
    const TextRef next = StrReplace(current, reference, value, true);
    if (next.failed()) {
      AcumRelease(mark);
      return next;  // a value that failed, or a result beyond 65535 characters
    }
    current = AcumKeep(mark, next);
  }
  return AcumKeep(mark, current);
}

uint16_t EnvShutdown() {
  if (MemControl().tableSize == 0) return 0;
  const uint16_t newest = MemLeakCheck(false);
  if (newest != owner::kEnvironment) return newest;
  const ResultCode freed = MemFree(owner::kEnvironment, gEnv.buffer);
  gEnv = EnvTable{};
  if (freed != rc::kOk) return freed;
  AcumFree();
  return MemLeakCheck(true);
}
