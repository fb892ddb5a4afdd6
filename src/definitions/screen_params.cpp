// screen_params.cpp - screen sets, parameter texts of screens and the parameter names.
#include "definitions/screen_params.h"

#include "definitions/definition_lines.h"
#include "definitions/keyed_file.h"
#include "expr/expr.h"
#include "expr/sys_vars.h"
#include "files/file_types.h"
#include "files/folders.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// Group 31 serves as a stack: a load that returns 0 adds one entry, ScreenParamsTop and
// ScreenParamsWrite read the newest without removing it, and the caller takes it off with
// ScreenParamsDrop.
constexpr uint16_t kParamStack = 31;
constexpr uint16_t kPrefixListSlot = 8;  // (9,8): the prefixes chosen by _AUX

// A number is base plus the name's position counted from 1, so 42 is item 12 of the base 30 list,
// BOUNDS$. Inserting a name in the middle would shift the numbers behind it, which the header's
// constants rely on, and a list that grew to the next base would lose its last names to the next
// list.
struct ParamList {
  uint16_t base;
  TextRef names;
};

// Largest base first: a number belongs to the first list whose base is not above it.
constexpr ParamList kParamLists[] = {
    {100, "ACCEPT_PRC%,WINNAME$,PROG_MODE$,PARM_FILE$,PARM_FILE_WRITE$,SOURCEFILE%,IMP_MODE%,RD_EXP$,WR_EXP$,"
          "EOT_EXP$,RD_COND$,TARGET$,LOAD_IMPORT$,MNU_IMPORT$,AUTO_IMPORT$,STRUCT$"_t},
    {90, "DEVICE$,DOCNAME$,ACBOUND$,INDEX%,LIMITS$,AUXLOAD$,RESET$,STEPS$,PRCNAME$"_t},
    {70, "ATEND$,BRKEND$,BREAK$,COND$,MAXLINE%,LINESTEP%,TOTALBASE%,CONTINUE%,EXTRASTEP%,TITLE$,WD"_t},
    {50, "FD$,ALARM$,ASSIGN$,LNASSIGN$,FILEDEF$,PERFORM$,UPDFIELDS$,WIDTHS$,TYPES$,WINDOWS$,CLEAR$,ON_CONFIRM$,"
         "ON_CANCEL$,USR_COND$,IK$(1),IK$(2),IK$(3)"_t},
    {30, "NUMCAB$,WRITECAB0$,WRITECABS$,WRITELINS$,FITCLC$,FTCLC$,READCABS$,READLINS$,LNINS$,LNDEL$,ALARMLINS$,"
         "BOUNDS$,DOCTYPETXT$,MODE$,FASTFIND$,FLDUPDATE$,BEGINFLD%,MAXLIN%"_t},
    {10, "SCREENSIZE$,SET$,OPEN$,EDIT$,NOEDIT$,WRITE$,DOC$,DOCSETS$,HELP$,SAVED$,HIDDEN$,RELOPT%,UNICNDX%,"
         "AUTONDX%,KEYMAP%,SCANDEF$,SCANWIN$,SCANSET$,VOIDMODE%"_t},
    {0, "MODULES$,MENU$,CALLER$,SUBMENU$,LOAD$,EXEC$,COUNTER$,MAX_IDS_ATTR%,STATMSG$"_t},
};

// The name without prefix, as a view of the list.
TextRef BareParamName(uint16_t n) {
  for (const ParamList& list : kParamLists) {
    if (list.base <= n) return StrItem(list.names, ',', static_cast<uint16_t>(n - list.base));
  }
  return ""_t;
}

// The value written after NAME: or NAME= in the text; `found` tells whether it is there.
TextRef LookUp(TextRef text, TextRef name, bool& found) {
  const TextSpan span = StrParam(text, name, 0);
  // Reported apart from the value, because a parameter written with an empty value must still stop
  // the fallbacks in ParamValue.
  found = span.found();
  if (!found) return ""_t;
  TextRef value(text.ptr + span.offset, span.length);
  return StrFindChar(name, 0, '%', true) == kNone ? StrUnquote(value) : value;
}

// Pushes on group 31 the `lines` queued from `first` on (consumed), joined with ":". 0xFFFF when
// nothing was queued.
ResultCode ParamsPushQueued(uint16_t first, uint16_t lines) {
  if (lines == kNone) return kNone;
  TextRef joined = ""_t;
  for (uint16_t i = 0; i < lines; ++i) {
    // The index stays at `first`, since deleting an entry moves the next one down to it. Lines
    // queued before `first` are left alone.
    joined = StrJoin(joined, ":"_t, EnvGet(env::kLineQueue, first));
    (void)EnvDelete(env::kLineQueue, first);
  }
  // Tested after the loop, so the queued lines are removed even when a join failed.
  if (joined.failed()) return joined.code();
  return EnvPush(kParamStack, joined);
}

}  // namespace

uint16_t FileTypeOf(TextRef path) {
  PoolScope scope;
  TextRef extension = PathSplit(path, 8);
  if (extension.failed() || extension.len == 0) return 0;
  // The position in the list, counted from 1, is the type number: "orders.ppn" gives PPN, type 1.
  return StrItemIndex(FileTypeList(), StrCase(extension, lettercase::kUpper), ',');
}

TextRef FileTypeName(TextRef name, uint16_t type) {
  uint16_t mark = AcumMark();
  return AcumKeep(mark, StrJoin(name, "."_t, FileTypeExtension(type)));
}

TextRef ScreenFile(TextRef set, uint16_t type) {
  uint16_t mark = AcumMark();
  TextRef name = FileTypeName(set, type);
  TextRef found = FileSearch(EnvGet(env::kAppGroup, env::kDocPath), name);
  return AcumKeep(mark, found.ok() && found.len ? found : name);
}

uint16_t ScreenCount(TextRef set) {
  // The largest number, not a count of screens: parameters for 1 and 5 with layouts for 1 and 7
  // give 7.
  uint32_t highest = 0;
  for (uint16_t type : {filetype::kScreenParams, filetype::kScreenLayout}) {
    PoolScope scope;
    (void)DefinitionLinesRead(ScreenFile(set, type), true, [&](TextRef line, uint32_t) -> ResultCode {
      const uint32_t key = LineKey(type, line);
      if (key > highest) highest = key;
      return rc::kOk;
    });
  }
  return static_cast<uint16_t>(highest);
}

ResultCode ScreenParamsLoad(TextRef file, uint16_t screen) {
  PoolScope scope;
  // Taken before reading, so that only the lines this call queues are joined and consumed.
  const uint16_t first = EnvCount(env::kLineQueue);
  const KeyedLinesRead read = KeyedReadLines(file, filetype::kScreenParams, screen);
  // A set without a parameter file has no parameter lines; a file that does not read, or lines
  // the queue cannot hold, are failures of their own.
  if (read.code && read.code != rc::kFileNotFound) return read.code;
  // Zero lines become 0xFFFF here; otherwise an empty text would be pushed and the caller could
  // not tell that the screen has none.
  return ParamsPushQueued(first, read.lines == 0 ? kNone : read.lines);
}

ResultCode ScreenParamsLoadFrom(const std::vector<std::string_view>& contents) {
  PoolScope scope;
  const uint16_t first = EnvCount(env::kLineQueue);
  return ParamsPushQueued(first, KeyedQueue(contents));
}

ResultCode ScreenParamsLoadOrEmpty(TextRef file, uint16_t screen) {
  const ResultCode code = ScreenParamsLoad(file, screen);
  // On 0 there is one new entry to drop, whether or not the screen had lines.
  return code == kNone ? EnvPush(kParamStack, ""_t) : code;
}

TextRef ScreenParamsTop() { return EnvTop(kParamStack); }

ResultCode ScreenParamsDrop() { return EnvPop(kParamStack); }

ResultCode ScreenParamsWrite(TextRef file, uint16_t screen, uint16_t type) {
  if (screen == 0 || screen > kMaxScreens) return rc::kDataOutBound;
  PoolScope scope;
  // Both texts are put on the accumulators first, because a view of the environment table is valid
  // only until the table changes, and the queueing below changes it.
  TextRef target = AcumPush(file);
  TextRef params = AcumPush(EnvTop(kParamStack));
  TextRef prefix = KeyedLinePrefix(type, screen);
  // Lines left in the queue would otherwise be written along with this screen's, so a caller must
  // not have lines of its own waiting there.
  KeyedQueueClear();
  const uint16_t items = StrItemCount(params, ':');
  for (uint16_t i = 1; i <= items; ++i) {
    PoolScope line;
    if (ResultCode code = EnvPush(env::kLineQueue, StrConcat(prefix, StrUnquote(StrItem(params, ':', i))))) {
      // Drops the lines queued so far, so that a partial screen does not stay behind for a later
      // write.
      KeyedQueueClear();
      return code;
    }
  }
  return KeyedWrite(target, type, screen);
}

TextRef ParamName(uint16_t n) {
  uint16_t mark = AcumMark();
  TextRef name = BareParamName(n);
  const int16_t aux = IntVarGet(sysvar::kAux);
  // An unknown number stays empty even with _AUX set; ParamValue recognises it by that.
  if (aux == 0 || name.len == 0) return AcumKeep(mark, name);
  TextRef prefix = StrItem(EnvGet(env::kMessageGroup, kPrefixListSlot), ',', static_cast<uint16_t>(aux));
  // With "A,B" in the slot and _AUX 2, parameter 12 becomes "B.SET$".
  return AcumKeep(mark, StrConcat(StrConcat(prefix, "."_t), name));
}

TextRef ParamValue(uint16_t n, uint16_t item, TextRef text) {
  if (text.failed()) return text;
  uint16_t mark = AcumMark();
  TextRef name = ParamName(n);
  if (name.len == 0) return AcumKeep(mark, ""_t);
  bool found = false;
  TextRef value = LookUp(text, name, found);
  if (!found && IntVarGet(sysvar::kAux) != 0) value = LookUp(text, BareParamName(n), found);
  // Reached only when neither name is in the text. Names such as IK$(1) are left out and give an
  // empty value.
  if (!found && StrFindChar(name, 0, '(', true) == kNone) {
    // The prefix stays in the expression: 94 is evaluated as INDEX, or as B.INDEX under the prefix
    // B.
    value = ExprToText(StrReplace(name, "%"_t, ""_t, true));
    if (value.failed()) {
      AcumRelease(mark);
      return value;
    }
  }
  // Applies to written and evaluated values alike: item 2 of "3,5,8" is "5".
  if (item != 0 && item != kNone) value = StrItem(value, ',', item);
  return AcumKeep(mark, value);
}

TextRef ParamNamesAll() {
  uint16_t mark = AcumMark();
  TextRef all = ""_t;
  // The lists in ascending order of their numbers.
  for (int i = static_cast<int>(sizeof kParamLists / sizeof kParamLists[0]) - 1; i >= 0; --i) {
    // Positions in the joined text are not parameter numbers, as the lists leave gaps: item 10 is
    // SCREENSIZE$, number 11.
    all = StrJoin(all, ","_t, kParamLists[i].names);
  }
  return AcumKeep(mark, all);
}
