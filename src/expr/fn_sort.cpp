// fn_sort.cpp - SORT$: a comma list sorted, or a sorted list kept between calls through its handle.
#include <cstring>

#include "data/data_files.h"
#include "expr/builtins.h"
#include "expr/sort_list.h"
#include "expr/sys_vars.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// Flags of a list sorted in one call, besides the list flags (unique, descending).
constexpr int16_t kNulSeparated = 0x40;
constexpr int16_t kTrimRecords = 0x80;

enum class Verb { List, New, Add, Move, Get, Kill };

Verb VerbOf(const ArgValue& first) {
  if (!first.isText()) return Verb::List;
  const std::string_view word = first.value.view();
  if (word == "NEW") return Verb::New;
  if (word == "ADD") return Verb::Add;
  if (word == "MOVE") return Verb::Move;
  if (word == "GET") return Verb::Get;
  if (word == "KILL") return Verb::Kill;
  return Verb::List;
}

// The records joined by the separator (each right-trimmed when asked) as a new accumulator.
TextRef JoinRecords(const SortList& list, char separator, bool trim) {
  size_t total = list.count ? list.count - 1 : 0;
  for (uint16_t i = 0; i < list.count; ++i) total += trim ? StrTrim(SortListRecord(list, i), trim::kRight).len : list.recordWidth;
  if (total > kMaxTextLength) return TextRef::Fail(rc::kStringTooLong);
  char* out = AcumNew(total);
  if (!out) return TextRef::Fail(rc::kOutOfMemory);
  size_t used = 0;
  for (uint16_t i = 0; i < list.count; ++i) {
    if (i) out[used++] = separator;
    const TextRef record = trim ? StrTrim(SortListRecord(list, i), trim::kRight) : SortListRecord(list, i);
    std::memcpy(out + used, record.ptr, record.len);
    used += record.len;
  }
  return TextRef(out, static_cast<uint16_t>(total));
}

// SORT$(list; flags): every item into a list as wide as the longest one, then joined again.
ResultCode SortWholeList(FunctionArgs& args) {
  TextRef items;
  int16_t flags = 0;
  if (ResultCode failed = ArgCountCheck(args, 1, 2)) return failed;
  if (ResultCode failed = ArgText(args, 1, ""_t, items)) return failed;
  if (ResultCode failed = ArgInt(args, 2, 0, flags)) return failed;
  const char separator = (flags & kNulSeparated) ? '\0' : ',';
  // The items are walked from the front: finding item n afresh each time would scan the list n times.
  const uint16_t count = StrItemCount(items, separator);
  uint16_t width = 0;
  TextRef rest = items;
  for (uint16_t i = 1; i <= count; ++i, rest = StrAfterItem(rest, separator)) {
    const uint16_t length = StrItem(rest, separator, 1).len;
    if (length > width) width = length;
  }
  SortList list;
  ResultCode code = SortListNew(list, width, width, static_cast<uint8_t>(flags & (sortflag::kUnique | sortflag::kDescending)));
  rest = items;
  for (uint16_t i = 1; i <= count && code == rc::kOk; ++i, rest = StrAfterItem(rest, separator)) {
    code = SortListAdd(list, StrItem(rest, separator, 1));
    if (code == kSortDuplicate) code = rc::kOk;  // later duplicates are dropped
  }
  const TextRef sorted = code ? TextRef::Fail(code) : JoinRecords(list, separator, (flags & kTrimRecords) != 0);
  (void)SortListFree(list);
  return GiveText(sorted);
}

// The list of argument 2, a handle. 147 for a handle that is not one.
ResultCode HandleArgument(FunctionArgs& args, SortList& list) {
  TextRef handle;
  if (ResultCode failed = ArgText(args, 2, ""_t, handle)) return failed;
  return SortHandleRead(handle, list);
}

ResultCode SortNew(FunctionArgs& args) {
  int16_t first = 0, second = 0, flags = 0;
  if (ResultCode failed = ArgCountCheck(args, 2, 4)) return failed;
  if (ResultCode failed = ArgInt(args, 2, 0, first)) return failed;
  if (ResultCode failed = ArgInt(args, 3, 0, second)) return failed;
  if (ResultCode failed = ArgInt(args, 4, 0, flags)) return failed;
  if (first < 0 || second < 0) return rc::kSyntaxError;
  // The larger width is the record's, the smaller the key's.
  const uint16_t recordWidth = static_cast<uint16_t>(first > second ? first : second);
  const uint16_t keyWidth = static_cast<uint16_t>(first > second ? second : first);
  SortList list;
  if (ResultCode failed = SortListNew(list, recordWidth, keyWidth, static_cast<uint8_t>(flags))) return failed;
  return GiveText(SortHandleText(list));
}

ResultCode SortAdd(FunctionArgs& args) {
  SortList list;
  TextRef item;
  if (ResultCode failed = ArgCountCheck(args, 3, 3)) return failed;
  if (ResultCode failed = HandleArgument(args, list)) return failed;
  if (ResultCode failed = ArgAsText(args, 3, ""_t, item)) return failed;
  const ResultCode added = SortListAdd(list, item);
  if (added >= rc::kFirstError) return added;
  (void)IntVarSet(sysvar::kIer, static_cast<int16_t>(added));
  return GiveText(SortHandleText(list));
}

ResultCode SortMove(FunctionArgs& args) {
  SortList list;
  ArgValue command;
  if (ResultCode failed = ArgCountCheck(args, 3, 3)) return failed;
  if (ResultCode failed = HandleArgument(args, list)) return failed;
  if (ResultCode failed = ArgAny(args, 3, ""_t, argkind::kText, command)) return failed;
  // A movement code (.top, .next, ...) or a command word (TOP, NXT, PRV, BOT).
  const uint16_t movement = command.isText() ? DataCommandMovement(command.value)
                                             : static_cast<uint16_t>(NumScaleDown(NumFromValue(command.value), NumPrecision()));
  const ResultCode moved = SortListMove(list, movement);
  if (moved >= rc::kFirstError) return moved;
  (void)IntVarSet(sysvar::kIer, static_cast<int16_t>(moved));
  return GiveText(SortHandleText(list));
}

ResultCode SortGet(FunctionArgs& args) {
  SortList list;
  if (ResultCode failed = ArgCountCheck(args, 2, 2)) return failed;
  if (ResultCode failed = HandleArgument(args, list)) return failed;
  return GiveText(SortListRecord(list, list.position));
}

ResultCode SortKill(FunctionArgs& args) {
  SortList list;
  if (ResultCode failed = ArgCountCheck(args, 2, 2)) return failed;
  if (ResultCode failed = HandleArgument(args, list)) return failed;
  if (ResultCode failed = SortListFree(list)) return failed;
  return GiveText(""_t);
}

}  // namespace

ResultCode FnSort(FunctionArgs& args) {
  ArgValue first;
  if (ResultCode failed = ArgAny(args, 1, ""_t, argkind::kText, first)) return failed;
  switch (VerbOf(first)) {
    case Verb::New: return SortNew(args);
    case Verb::Add: return SortAdd(args);
    case Verb::Move: return SortMove(args);
    case Verb::Get: return SortGet(args);
    case Verb::Kill: return SortKill(args);
    case Verb::List: break;
  }
  return SortWholeList(args);
}
