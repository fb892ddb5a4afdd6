// report_compare.cpp - line-by-line differences of two report listings, keyed for changed lines.
#include "reports/report_compare.h"

#include <algorithm>

#include "files/paths.h"
#include "kernel/channels.h"
#include "kernel/env_table.h"
#include "kernel/file_lines.h"
#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// The saved lines waiting to be matched: the slots of the line queue from `first` on.
class SavedLines {
 public:
  // Empty lines are left out on both sides, so that a listing compared with itself gives nothing.
  explicit SavedLines(TextRef saved) : first_(EnvCount(env::kLineQueue)) {
    FileLinesQueue(saved);
    for (uint16_t k = 0; k < Count();) {
      if (At(k).empty()) {
        Drop(k);
      } else {
        ++k;
      }
    }
  }
  // Whatever is still waiting leaves the queue.
  ~SavedLines() {
    while (Count() > 0) Drop(0);
  }
  SavedLines(const SavedLines&) = delete;
  SavedLines& operator=(const SavedLines&) = delete;

  uint16_t Count() const { return static_cast<uint16_t>(EnvCount(env::kLineQueue) - first_); }
  // View of waiting line k (0 the first); valid until the queue changes.
  TextRef At(uint16_t k) const { return EnvGet(env::kLineQueue, static_cast<uint16_t>(first_ + k)); }
  void Drop(uint16_t k) { (void)EnvDelete(env::kLineQueue, static_cast<uint16_t>(first_ + k)); }

 private:
  uint16_t first_;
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
  SavedLines waiting(saved);
  bool written = true;
  const uint16_t in = ChanOpen(fresh, chanmode::kNoUpdate | chanmode::kQuiet);
  while (written && in < rc::kFirstError) {
    PoolScope line;
    TextRef record = ChanReadRecord(in, kChanHere, kChanLine);
    if (record.failed()) break;
    if (!record.empty()) written = CompareLine(out, waiting, record, keyWidth);
  }
  if (in < rc::kFirstError) (void)ChanClose(in);  // read only: closing loses nothing
  if (ChanClose(out) != 0) written = false;
  if (!written) {
    ErrorNote(note::kFirst, ErrorModule::Streams, rc::kFileIo, 0);
    return AcumKeep(mark, TextRef::Fail(rc::kFileIo));
  }
  return AcumKeep(mark, outName);
}
