// fn_data_files.cpp - the built-in functions that reach the data-file layer: FILEFIND, FILEREL,
// FILELOCATE, KEY$ and IER. The layer answers; these functions only pick the file and the key.
#include "data/data_files.h"
#include "expr/builtins.h"
#include "expr/sys_vars.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// FILEFIND flags.
constexpr int16_t kInsertWhenMissing = 4;
constexpr int16_t kSearchFromTop = 8;
// FILEREL mode bits.
constexpr int16_t kRelationAlways = 1;
constexpr int16_t kRelationUpdate = 2;
constexpr int16_t kRelationForced = 16;
// The keys (_LASTKEY) after which FILEREL keeps its update bit.
constexpr int16_t kKeyAccept = 29, kKeyInsert = 23;

// The data-file answer of a file function: below 128 the value, else the code.
ResultCode GiveDataAnswer(ResultCode answer) { return GiveAnswer(answer, rc::kFirstError); }

// The file argument n (a number, or a data-file name): 0 or a number beyond the open data files
// means the current file (_CURFIL).
ResultCode FileArgument(const FunctionArgs& args, uint16_t n, uint16_t& file) {
  ArgValue given;
  int16_t number = 0;
  if (ArgIsText(args, n)) {
    PoolScope scope;
    if (ResultCode failed = ArgAny(args, n, ""_t, argkind::kText, given)) return failed;
    number = static_cast<int16_t>(DataFiles().DataFileByName(given.value));
  } else if (ResultCode failed = ArgInt(args, n, 0, number)) {
    return failed;
  }
  const bool open = number > 0 && number <= DataFiles().DataFileCount();
  file = static_cast<uint16_t>(open ? number : IntVarGet(sysvar::kCurFil));
  return rc::kOk;
}

}  // namespace

ResultCode FnFileFind(FunctionArgs& args) {
  TextRef key;
  uint16_t file = 0;
  int16_t keyNumber = 0, flags = 0;
  if (ResultCode failed = ArgAsText(args, 1, ""_t, key)) return failed;
  if (ResultCode failed = FileArgument(args, 2, file)) return failed;
  if (ResultCode failed = ArgInt(args, 3, 0, keyNumber)) return failed;
  if (ResultCode failed = ArgInt(args, 4, 0, flags)) return failed;
  DataFileEngine& layer = DataFiles();
  const TextRef searchKey = layer.DataFileSearchKey(key);
  if (flags & kSearchFromTop) {
    ResultCode answer = layer.DataFileMove(file, movement::kTop);
    if (answer < rc::kFirstError) answer = layer.DataFileMoveExt(file, movement::kNext, searchKey);
    return GiveDataAnswer(answer);
  }
  const uint16_t byKey = keyNumber ? static_cast<uint16_t>(keyNumber) : layer.DataFileCurrentKey(file);
  ResultCode answer = layer.DataFileFind(file, byKey, searchKey);
  if (answer == 2 && (flags & kInsertWhenMissing)) {
    answer = layer.BufferKeySet(file, byKey);
    if (answer < rc::kFirstError) answer = layer.DataFileInsert(file);
  }
  return GiveDataAnswer(answer);
}

ResultCode FnFileRelate(FunctionArgs& args) {
  uint16_t file = 0;
  int16_t a = 0, b = 0, mode = 0;
  if (ResultCode failed = FileArgument(args, 1, file)) return failed;
  if (ResultCode failed = ArgInt(args, 2, 0, a)) return failed;
  if (ResultCode failed = ArgInt(args, 3, 0, b)) return failed;
  if (ResultCode failed = ArgInt(args, 4, 0, mode)) return failed;
  mode |= kRelationAlways;
  const int16_t lastKey = IntVarGet(sysvar::kLastKey);
  if ((mode & kRelationUpdate) && !(mode & kRelationForced) && lastKey != kKeyAccept && lastKey != kKeyInsert)
    mode &= ~kRelationUpdate;
  // A host's relation hook would take the call here; this system installs none, so the layer does.
  const TextRef rest(args.rest.text + args.rest.next, static_cast<uint16_t>(args.rest.length - args.rest.next));
  return GiveDataAnswer(DataFiles().DataFileRelUpdate(file, a, b, static_cast<uint16_t>(mode), rest));
}

ResultCode FnFileLocate(FunctionArgs& args) {
  TextRef command;
  uint16_t file = 0;
  if (ResultCode failed = ArgText(args, 1, ""_t, command)) return failed;
  if (ResultCode failed = FileArgument(args, 2, file)) return failed;
  DataFileEngine& layer = DataFiles();
  if (DataCommandNumber(command) == kDataCommandDelete) return GiveDataAnswer(layer.DataFileDelete(file));
  return GiveDataAnswer(layer.DataFileMove(file, layer.DataFileCommand(command)));
}

ResultCode FnKeyText(FunctionArgs& args) {
  uint16_t file = 0;
  int16_t keyNumber = 0, field = 0, length = 0;
  if (ResultCode failed = FileArgument(args, 1, file)) return failed;
  if (ResultCode failed = ArgInt(args, 2, 0, keyNumber)) return failed;
  if (ResultCode failed = ArgInt(args, 3, 0, field)) return failed;
  if (ResultCode failed = ArgInt(args, 4, 0, length)) return failed;
  if (file == 0) return GiveText(""_t);
  DataFileEngine& layer = DataFiles();
  const uint16_t key = keyNumber ? static_cast<uint16_t>(keyNumber) : layer.DataFileCurrentKey(file);
  if (key == 0) return GiveText(""_t);
  const TextRef text = layer.DataFileKeyText(file, key, static_cast<uint16_t>(field));
  return GiveText(length > 0 ? StrMid(text, 0, static_cast<uint16_t>(length)) : text);
}

ResultCode FnFileStatus(FunctionArgs& args) {
  uint16_t file = 0;
  if (ResultCode failed = FileArgument(args, 1, file)) return failed;
  const uint16_t status = DataFiles().DataFileStatus(file);
  // Without a status kept by the layer, the error indicator of the built-in functions answers.
  return GiveInt(status == kNone ? IntVarGet(sysvar::kIer) : status);
}
