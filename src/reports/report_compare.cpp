// report_compare.cpp - line-by-line differences of two report listings, keyed for changed lines.
#include "reports/report_compare.h"

#include <algorithm>

#include "files/paths.h"
#include "kernel/channels.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/whole_files.h"

namespace {

// Notes a failure at a line of a listing: the code under Streams, "FILE, line N" as the detail.
[[nodiscard]] ResultCode NoteLineFailure(ResultCode code, TextRef name, uint32_t line) {
  PoolScope scope;
  ErrorDetailPathNote(name);
  ErrorDetail(0, StrFormat(1024, "%.*s, line %u", static_cast<int>(name.len), name.ptr, static_cast<unsigned>(line)), true);
  return static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::Streams, code, code));
}

// Hands every line of the listing `name` to `each` in file order. 0, or the first failure, noted
// with the file (and line): the file's own code when it cannot be opened (a missing file reads as
// empty when `missingIsEmpty`), 153 for a line that does not fit a text, or `each`'s code.
template <class Each>
[[nodiscard]] ResultCode EachLine(TextRef name, bool missingIsEmpty, Each each) {
  const uint16_t in = ChanOpen(name, chanmode::kNoUpdate | chanmode::kQuiet);
  if (in >= rc::kFirstError) {
    if (in == rc::kFileNotFound && missingIsEmpty) return rc::kOk;
    ChanNoteFailure(name, in);
    return in;
  }
  ResultCode code = rc::kOk;
  for (uint32_t line = 1; code == rc::kOk; ++line) {
    PoolScope scope;
    const uint64_t at = ChanTell(in), size = ChanSize(in);
    const TextRef record = ChanReadRecord(in, kChanHere, kChanLine);
    if (record.failed()) {
      // Only the end, or a last byte 26 after it, reads as no record; anything else is a line
      // the free room of the pool cannot hold.
      if (at == kChanHere || size == kChanHere || size - at > 1) code = NoteLineFailure(rc::kStrConcatErr, name, line);
      break;
    }
    code = each(record);
    if (code != rc::kOk) code = NoteLineFailure(code, name, line);
  }
  ChanClose(in);
  return code;
}

// The saved lines waiting to be matched: the slots of the line queue from `first` on.
class SavedLines {
 public:
  // Empty lines are left out on both sides, so that a listing compared with itself gives nothing.
  // A missing saved listing is empty; one that cannot be read leaves `code` set.
  explicit SavedLines(TextRef saved) : first_(EnvCount(env::kLineQueue)) {
    code_ = EachLine(saved, true, [](TextRef line) { return line.empty() ? rc::kOk : EnvPush(env::kLineQueue, line); });
  }
  // Whatever is still waiting leaves the queue.
  ~SavedLines() {
    while (Count() > 0) Drop(0);
  }
  SavedLines(const SavedLines&) = delete;
  SavedLines& operator=(const SavedLines&) = delete;

  ResultCode code() const { return code_; }
  uint16_t Count() const { return static_cast<uint16_t>(EnvCount(env::kLineQueue) - first_); }
  // View of waiting line k (0 the first); valid until the queue changes.
  TextRef At(uint16_t k) const { return EnvGet(env::kLineQueue, static_cast<uint16_t>(first_ + k)); }
  void Drop(uint16_t k) { EnvDelete(env::kLineQueue, static_cast<uint16_t>(first_ + k)); }

 private:
  uint16_t first_;
  ResultCode code_ = rc::kOk;
};

TextRef KeyOf(TextRef line, uint16_t keyWidth) {
  if (keyWidth != kCompareKeyBeforeEquals) return StrMid(line, 0, keyWidth);
  uint16_t equals = StrFindChar(line, 0, '=', true);
  return equals == kNone ? line : StrMid(line, 0, equals);
}

// "." per shared leading character, "#", then "." up to the longer line's length.
TextRef MarkerOf(TextRef saved, TextRef fresh) {
  const uint16_t longer = std::max(saved.len, fresh.len);
  uint16_t shared = 0;
  while (shared < saved.len && shared < fresh.len && saved[shared] == fresh[shared]) ++shared;
  const uint16_t length = std::max<uint16_t>(longer, static_cast<uint16_t>(shared + 1));
  char* out = AcumNew(length);
  if (!out) return TextRef::Fail(rc::kOutOfMemory);
  std::fill(out, out + length, '.');
  out[shared] = '#';
  return TextRef(out, length);
}

// Writes one difference; false when a write failed.
bool WriteDifference(uint16_t channel, TextRef saved, TextRef fresh) {
  PoolScope scope;
  for (TextRef line : {MarkerOf(saved, fresh), saved, fresh}) {
    if (ChanWriteText(channel, kChanHere, line) != 0) return false;
    if (ChanWriteText(channel, kChanHere, "\r\n"_t) != 0) return false;
  }
  return true;
}

// Matches one fresh line against the waiting saved lines; false when a write failed.
bool CompareLine(uint16_t channel, SavedLines& waiting, TextRef fresh, uint16_t keyWidth) {
  if (waiting.Count() > 0 && StrCompare(waiting.At(0), fresh) == 0) {
    waiting.Drop(0);
    return true;
  }
  const TextRef key = KeyOf(fresh, keyWidth);
  uint16_t found = 0;
  while (found < waiting.Count() && StrCompare(KeyOf(waiting.At(found), keyWidth), key) != 0) ++found;
  if (found == waiting.Count()) return WriteDifference(channel, ""_t, fresh);
  for (; found > 0; --found) {
    if (!WriteDifference(channel, waiting.At(0), ""_t)) return false;
    waiting.Drop(0);
  }
  bool written = StrCompare(waiting.At(0), fresh) == 0 || WriteDifference(channel, waiting.At(0), fresh);
  waiting.Drop(0);
  return written;
}

}  // namespace

TextRef ReportCompare(TextRef saved, TextRef fresh, uint16_t keyWidth) {
  const uint16_t mark = AcumMark();
  TextRef outName = TempPath("txt"_t);
  if (outName.failed()) return outName;
  const uint16_t out = ChanOpen(outName, chanmode::kCreate | chanmode::kQuiet);
  if (out >= rc::kFirstError) {
    ChanNoteFailure(outName, out);
    return AcumKeep(mark, TextRef::Fail(out));
  }
  ResultCode code = rc::kOk;
  {
    SavedLines waiting(saved);
    code = waiting.code();
    if (code == rc::kOk) {
      code = EachLine(fresh, false, [&](TextRef line) {
        return line.empty() || CompareLine(out, waiting, line, keyWidth) ? rc::kOk : rc::kFileIo;
      });
    }
  }
  if (ChanClose(out) != rc::kOk && code == rc::kOk) {
    code = rc::kFileIo;
    ChanNoteFailure(outName, code);
  }
  if (code != rc::kOk) {
    // A failed compare leaves nothing behind in the temporary folder.
    FileDelete(outName);
    return AcumKeep(mark, TextRef::Fail(code));
  }
  return AcumKeep(mark, outName);
}
