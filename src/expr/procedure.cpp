// procedure.cpp - running procedure files and merging assignments into them.
#include "expr/procedure.h"

#include <string>

#include "expr/expr.h"
#include "expr/variables.h"
#include "files/app_paths.h"
#include "files/folders.h"
#include "files/path_expand.h"
#include "files/paths.h"
#include "kernel/channels.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"
#include "kernel/whole_files.h"
#include "os/file_replace.h"

namespace {

constexpr char kStatementSeparator = ';';
constexpr char kItemSeparator = ',';

bool IsAbsolute(TextRef path) { return (path.len && path[0] == '\\') || (path.len > 1 && path[1] == ':'); }

// The statements of the file joined by ";", without the separators that trailing line ends leave.
// A missing file gives the empty text; a file that cannot be read carries its code.
TextRef Statements(TextRef path) {
  if (!ProcedureFileExists(path)) return AcumPush(""_t);
  const uint16_t mark = AcumMark();
  const TextRef text = FileReadList(path, kStatementSeparator);
  if (text.failed()) return text;
  return AcumKeep(mark, StrTrimSet(text, trim::kRight, ";"_t));
}

// The name a statement or item assigns: the part before "=", trimmed.
TextRef NameOf(TextRef statement) { return StrTrim(StrItem(statement, '=', 1), trim::kBoth); }

// True when one of the first `before` items of the list assigns `name`.
bool NameAmong(TextRef list, char separator, uint16_t before, TextRef name) {
  TextRef rest = list;
  for (uint16_t i = 0; i < before; ++i, rest = StrAfterItem(rest, separator))
    if (NameOf(StrItem(rest, separator, 1)).view() == name.view()) return true;
  return false;
}

// True for a name a statement can assign and nothing more: a letter or "_", then letters, digits,
// "_", and a "$" or "#" suffix.
bool PlainVariableName(TextRef name) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (name.len == 0 || !letter(name[0])) return false;
  for (uint16_t i = 1; i < name.len; ++i) {
    const char c = name[i];
    const bool suffix = (c == '$' || c == '#') && i + 1 == name.len;
    if (!letter(c) && !(c >= '0' && c <= '9') && !suffix) return false;
  }
  return true;
}

// The statement written for a new item: name=value with the value evaluated now. A text variable
// takes the value quoted; any other the number the value reads as, so that no text of the value
// can become statements of the procedure. 157 for a name that is no plain variable.
TextRef NewStatement(TextRef item) {
  const uint16_t mark = AcumMark();
  const TextRef name = NameOf(item);
  if (!PlainVariableName(name)) {
    ErrorDetail(0, item, true);
    return AcumKeep(mark, ErrorNoteText(1, ErrorModule::ExpExec, rc::kVarNameError, ""_t));
  }
  const bool assigned = StrFindChar(item, 0, '=', false) != kNone;
  const TextRef value = ExprToText(assigned ? StrAfterItem(item, '=') : name);
  if (value.failed()) return value;
  if (VarType(name) == vartype::kText) return AcumKeep(mark, StrJoin(name, "="_t, StrQuote(value, '\'')));
  const NumResult number = TextToNum(value);
  if (!number.ok()) return AcumKeep(mark, TextRef::Fail(number.code));
  const TextRef digits = NumText(number.value);
  return AcumKeep(mark, StrJoin(name, "="_t, digits.len ? digits : "0"_t));
}

// Writes the statements, the new items first, into the open replacement. 0 or the failure.
ResultCode WriteStatements(OsReplacement& out, TextRef items, TextRef old) {
  const uint16_t newCount = StrItemCount(items, kItemSeparator);
  const uint16_t oldCount = StrItemCount(old, kStatementSeparator);
  bool first = true;
  auto put = [&](TextRef statement) {
    if (!first && ChanWritePieces(out.stream(), ";", 1) != 1) return false;
    first = false;
    return ChanWritePieces(out.stream(), statement.ptr, statement.len) == statement.len;
  };
  TextRef rest = items;
  for (uint16_t i = 0; i < newCount; ++i, rest = StrAfterItem(rest, kItemSeparator)) {
    PoolScope scope;
    const TextRef item = StrTrim(StrItem(rest, kItemSeparator, 1), trim::kBoth);
    if (item.len == 0 || NameAmong(items, kItemSeparator, i, NameOf(item))) continue;
    const TextRef statement = NewStatement(item);
    if (statement.failed()) return statement.code();
    if (!put(statement)) return rc::kFileIo;
  }
  rest = old;
  for (uint16_t i = 0; i < oldCount; ++i, rest = StrAfterItem(rest, kStatementSeparator)) {
    PoolScope scope;
    const TextRef statement = StrItem(rest, kStatementSeparator, 1);
    const TextRef name = NameOf(statement);
    if (StrTrim(statement, trim::kBoth).len == 0 || NameAmong(items, kItemSeparator, newCount, name) ||
        NameAmong(old, kStatementSeparator, i, name))
      continue;
    if (!put(statement)) return rc::kFileIo;
  }
  return rc::kOk;
}

}  // namespace

TextRef ProcedurePath(TextRef name) {
  const uint16_t mark = AcumMark();
  const TextRef expanded = PathExpand(name);
  if (expanded.failed() || IsAbsolute(expanded)) return expanded;
  const TextRef folder = AppPath(apppath::kDefault);
  if (folder.failed() || folder.len == 0) return AcumKeep(mark, expanded);
  return AcumKeep(mark, PathResolve(folder, expanded));
}

bool ProcedureFileExists(TextRef path) {
  FileFindRecord record;
  return FileStat(path, &record) == rc::kOk && !(record.attributes & OsFileInfo::kFolder);
}

uint16_t ProcedureRun(TextRef path) {
  const uint16_t mark = AcumMark();
  const TextRef statements = Statements(path);
  if (statements.failed() || statements.len == 0) {
    const ResultCode code = statements.failed() && statements.code() == rc::kOutOfMemory ? rc::kOutOfMemory : rc::kFileNotFound;
    AcumKeep(mark, ""_t);
    ErrorNote(note::kFirst, ErrorModule::ExpExec, code, 0);
    ErrorDetailPath(0, path);
    return code;
  }
  const uint16_t result = ExprEvaluate(statements);
  AcumKeep(mark, AcumTop());
  return result;
}

ResultCode ProcedureMerge(TextRef path, TextRef items) {
  PoolScope scope;
  const TextRef old = Statements(path);
  if (old.failed()) return old.code() == rc::kOutOfMemory ? rc::kOutOfMemory : rc::kReadError;
  OsReplacement out = OsReplaceBegin(path.view());
  if (!out.stream()) {
    ChanNoteFailure(path, rc::kFileNotFound);
    return rc::kFileNotFound;
  }
  // A failed write returns with the replacement uncommitted, which abandons it.
  const ResultCode written = WriteStatements(out, items, old);
  if (written != rc::kOk) return written;
  return OsReplaceCommit(out) ? rc::kOk : ErrorNote(note::kFirst, ErrorModule::Streams, rc::kFileIo, rc::kFileIo);
}
