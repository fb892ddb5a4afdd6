// html_lines.cpp - the page read a line at a time through a block of its own.
//
// Lines are cut where the channels cut them (CR, LF or CR LF; a lone byte 26 at the very end is no
// line), but the bytes come in blocks read straight on. The block holds a text's full length, so
// every line that fits a text is handed out whole; of a longer one only the first 65535 bytes are,
// and the cut is reported, never passed over.
#include <cstring>

#include "html/html_scanner.h"
#include "kernel/channels.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

constexpr uint16_t kBlockSize = kMaxTextLength;
constexpr char kCtrlZ = 26;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// 153, noted with the number of the line that was cut.
TextRef LineTooLong(const HtmlLineReader& reader) {
  PoolScope scope;
  ErrorNote(note::kFirst, ErrorModule::HtmlScan, rc::kStrConcatErr, 0);
  ErrorDetail(0, StrFormat(80, "line %u longer than %u bytes", static_cast<unsigned>(reader.lines), unsigned{kMaxTextLength}), true);
  return TextRef::Fail(rc::kStrConcatErr);
}

// Moves the bytes not handed out yet to the front of the block and fills the rest from the
// channel. 0, or 130 when the channel cannot be read.
ResultCode Refill(HtmlLineReader& reader) {
  TextBuffer& block = reader.block;
  const uint16_t rest = static_cast<uint16_t>(block.used - reader.start);
  std::memmove(block.data, block.data + reader.start, rest);
  block.used = rest;
  reader.start = 0;
  const uint32_t read = ChanReadBlock(reader.channel, kChanHere, block.capacity - rest, block.data + rest);
  if (read == kChanNoCount) return rc::kDiskIo;
  if (read == 0) reader.drained = true;
  block.used = static_cast<uint16_t>(rest + read);
  return rc::kOk;
}

// Hands out `length` bytes from the start and moves past them and `skip` more; (null, 145) when
// the pool has no room for them.
TextRef HandOut(HtmlLineReader& reader, uint16_t length, uint16_t skip) {
  const TextRef text = AcumPush(TextRef(reader.block.data + reader.start, length));
  if (text.failed()) return text;
  reader.start = static_cast<uint16_t>(reader.start + length + skip);
  ++reader.lines;
  return text;
}

}  // namespace

ResultCode HtmlLineReaderOpen(HtmlLineReader& reader, uint16_t channel) {
  reader = HtmlLineReader{};
  reader.channel = channel;
  return TextBufferInit(reader.block, owner::kTextBuffer, kBlockSize);
}

void HtmlLineReaderClose(HtmlLineReader& reader) { TextBufferFree(reader.block, owner::kTextBuffer); }

TextRef HtmlLineRead(HtmlLineReader& reader) {
  for (;;) {
    const char* bytes = reader.block.data + reader.start;
    const uint16_t waiting = static_cast<uint16_t>(reader.block.used - reader.start);
    if (reader.filled && (waiting > 0 || reader.drained)) {
      // The text handed out last took a text's full length: only a line end may follow it.
      reader.filled = false;
      if (waiting > 0) {
        if (!IsLineEnd(bytes[0])) return LineTooLong(reader);
        reader.afterCr = bytes[0] == '\r';
        ++reader.start;
        continue;
      }
    }
    if (reader.afterCr && waiting > 0) {
      reader.afterCr = false;
      if (bytes[0] == '\n') {
        ++reader.start;
        continue;
      }
    }
    if (!reader.filled) {
      for (uint16_t i = 0; i < waiting; ++i) {
        if (!IsLineEnd(bytes[i])) continue;
        reader.afterCr = bytes[i] == '\r';
        return HandOut(reader, i, 1);
      }
      if (waiting == kBlockSize) {
        reader.filled = true;
        return HandOut(reader, waiting, 0);
      }
      if (reader.drained) {
        if (waiting == 0 || (waiting == 1 && bytes[0] == kCtrlZ)) return TextRef::Fail(kNone);
        return HandOut(reader, waiting, 0);
      }
    }
    if (ResultCode failed = Refill(reader)) return TextRef::Fail(failed);
  }
}
