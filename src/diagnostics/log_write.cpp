// log_write.cpp - appending an entry to a diagnostic log file.
#include "diagnostics/log_write.h"

#include "format/date.h"
#include "kernel/channels.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// Read-write, the file created when missing; quiet, so that the open answers the failure's own code.
constexpr uint16_t kLogOpenMode = chanmode::kReadWrite | chanmode::kQuiet;
constexpr int32_t kMillisPerMinute = 60 * 1000;
// This system always logs as user 0.
constexpr unsigned kLogUser = 0;

// Today's date in the long display form and the time of day as hh:mm, in the header line.
TextRef EntryHeader() {
  const uint16_t mark = AcumMark();
  // Today's date is asked for explicitly: a form filling its initial values blanks an empty date.
  const TextRef date = DateDisplay(DateText(DateToday()), kDateLong);
  const int32_t minutes = TimeNow() / kMillisPerMinute;
  if (date.failed()) return AcumKeep(mark, date);
  return AcumKeep(mark, StrFormat(256, "*****************************\r\n Date:%.*s - Time:%02d:%02d - User:%u\r\n",
                                  int{date.len}, date.ptr, minutes / 60, minutes % 60, kLogUser));
}

}  // namespace

ResultCode LogWrite(TextRef entry, TextRef fileName) {
  PoolScope scope;
  if (entry.failed() && entry.len) return entry.code();
  const TextRef text = StrConcat(StrConcat(EntryHeader(), entry.ok() ? entry : ""_t),
                                 "\r\n**********************\r\n\r\n"_t);
  if (text.failed()) return text.code();

  const uint16_t channel = ChanOpen(fileName, kLogOpenMode);
  if (channel >= rc::kFirstError) {
    ChanNoteFailure(fileName, channel);
    return channel;
  }
  const ResultCode written = ChanWriteText(channel, kChanHere, text);
  const ResultCode closed = ChanClose(channel);
  return written == rc::kOk && closed == rc::kOk ? rc::kOk : rc::kFileIo;
}
