// report_compare.cpp - line-by-line differences of two report listings, keyed for changed lines.
#include "reports/report_compare.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/paths.h"
#include "kernel/channels.h"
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
    const TextRef record = ChanReadRecord(in, kChanHere, kChanLine);
    if (record.failed()) {
      // Only the end (a last byte 26 is read with it) leaves no record; a line the free room of
      // the pool cannot hold is put back, so bytes remain. Asked only here: each costs a system call.
      const uint64_t at = ChanTell(in), size = ChanSize(in);
      if (at == kChanNoSize || size == kChanNoSize || size > at) code = NoteLineFailure(rc::kStrConcatErr, name, line);
      break;
    }
    code = each(record);
    if (code != rc::kOk) code = NoteLineFailure(code, name, line);
  }
  (void)ChanClose(in);  // read only: closing loses nothing
  return code;
}

TextRef KeyOf(TextRef line, uint16_t keyWidth) {
  if (keyWidth != kCompareKeyBeforeEquals) return StrMid(line, 0, keyWidth);
  uint16_t equals = StrFindChar(line, 0, '=', true);
  return equals == kNone ? line : StrMid(line, 0, equals);
}

// The saved lines waiting to be matched, held outside the environment table so that a listing of
// any length takes part whole, side by side in one block. Lines are only ever taken from the front,
// so "waiting" is everything from `head_` on. The first waiting line of a key is found through an
// index from each key to its first line, the lines of one key chained in file order (a cursor per
// key passes those already taken); the index is made only when a fresh line first differs from
// the front one, so identical listings never pay for it.
class SavedLines {
 public:
  // Empty lines are left out on both sides, so that a listing compared with itself gives nothing.
  // A missing saved listing is empty; one that cannot be read or held leaves `code` set.
  SavedLines(TextRef saved, uint16_t keyWidth) : keyWidth_(keyWidth) {
    code_ = EachLine(saved, true, [&](TextRef line) {
      if (line.empty()) return rc::kOk;
      try {
        starts_.push_back(text_.size());
        text_.append(line.view());
      } catch (const std::bad_alloc&) {
        return rc::kOutOfMemory;
      }
      return rc::kOk;
    });
    if (code_ == rc::kOk) {
      try {
        starts_.push_back(text_.size());
      } catch (const std::bad_alloc&) {
        code_ = rc::kOutOfMemory;
      }
    }
  }

  ResultCode code() const { return code_; }
  bool Empty() const { return head_ + 1 >= starts_.size(); }
  // View of the first waiting line; valid while this object lives.
  TextRef Front() const { return View(head_); }
  void DropFront() { ++head_; }
  // How many waiting lines stand before the first one with `key`; kNoLine when none has it, or
  // when the index cannot be held (answered as no line: the fresh line is then told as added).
  static constexpr size_t kNoLine = SIZE_MAX;
  size_t DistanceToKey(TextRef key) {
    if (!Indexed()) return kNoLine;
    const auto found = firstOfKey_.find(key.view());
    if (found == firstOfKey_.end()) return kNoLine;
    uint32_t& line = found->second;
    while (line != kEndOfChain && line < head_) line = nextOfKey_[line];
    return line == kEndOfChain ? kNoLine : line - head_;
  }

 private:
  static constexpr uint32_t kEndOfChain = UINT32_MAX;
  TextRef View(size_t k) const {
    return TextRef(text_.data() + starts_[k], static_cast<uint16_t>(starts_[k + 1] - starts_[k]));
  }
  // Makes the index of the waiting lines on first use; false when memory cannot hold it.
  bool Indexed() {
    if (indexed_) return true;
    try {
      const size_t count = starts_.size() - 1;
      nextOfKey_.assign(count, kEndOfChain);
      firstOfKey_.reserve(count - head_);
      // From the last line back, so that each key ends up at its first waiting line.
      for (size_t k = count; k-- > head_;) {
        const auto [at, added] = firstOfKey_.try_emplace(KeyOf(View(k), keyWidth_).view(), static_cast<uint32_t>(k));
        if (!added) {
          nextOfKey_[k] = at->second;
          at->second = static_cast<uint32_t>(k);
        }
      }
    } catch (const std::bad_alloc&) {
      return false;
    }
    indexed_ = true;
    return true;
  }

  uint16_t keyWidth_;
  std::string text_;            // the lines, one after another
  std::vector<size_t> starts_;  // where each line starts, then the end of the last
  std::unordered_map<std::string_view, uint32_t> firstOfKey_;
  std::vector<uint32_t> nextOfKey_;  // the next line of the same key
  bool indexed_ = false;
  size_t head_ = 0;
  ResultCode code_ = rc::kOk;
};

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
  if (!waiting.Empty() && StrCompare(waiting.Front(), fresh) == 0) {
    waiting.DropFront();
    return true;
  }
  size_t before = waiting.DistanceToKey(KeyOf(fresh, keyWidth));
  if (before == SavedLines::kNoLine) return WriteDifference(channel, ""_t, fresh);
  for (; before > 0; --before) {
    if (!WriteDifference(channel, waiting.Front(), ""_t)) return false;
    waiting.DropFront();
  }
  const bool written = StrCompare(waiting.Front(), fresh) == 0 || WriteDifference(channel, waiting.Front(), fresh);
  waiting.DropFront();
  return written;
}

// The saved lines no fresh line matched are removed lines; false when a write failed.
bool ReportRemoved(uint16_t channel, SavedLines& waiting) {
  for (; !waiting.Empty(); waiting.DropFront()) {
    if (!WriteDifference(channel, waiting.Front(), ""_t)) return false;
  }
  return true;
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
    SavedLines waiting(saved, keyWidth);
    code = waiting.code();
    if (code == rc::kOk) {
      code = EachLine(fresh, false, [&](TextRef line) {
        return line.empty() || CompareLine(out, waiting, line, keyWidth) ? rc::kOk : rc::kFileIo;
      });
    }
    if (code == rc::kOk && !ReportRemoved(out, waiting)) {
      code = rc::kFileIo;
      ChanNoteFailure(outName, code);
    }
  }
  if (ChanClose(out) != rc::kOk && code == rc::kOk) {
    code = rc::kFileIo;
    ChanNoteFailure(outName, code);
  }
  if (code != rc::kOk) {
    // A failed compare leaves nothing behind in the temporary folder.
    (void)FileDelete(outName);
    return AcumKeep(mark, TextRef::Fail(code));
  }
  return AcumKeep(mark, outName);
}
