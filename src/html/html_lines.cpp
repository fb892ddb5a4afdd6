// html_lines.cpp - the page read a line at a time through a block of its own.
//
// Lines are cut where the channels cut them (CR, LF or CR LF; a lone byte 26 at the very end is no
// line), but the bytes come in blocks read straight on, so a line longer than any text can be is
// handed out in pieces instead of stopping the scan.
#include <algorithm>
#include <cstring>

#include "html/html_scanner.h"
#include "kernel/channels.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

namespace {

constexpr uint16_t kBlockSize = 0xFFFF;
constexpr char kCtrlZ = 26;

// Moves the bytes not handed out yet to the front of the block and fills the rest from the
// channel. 0, or 130 when the channel cannot be read.
ResultCode Refill(HtmlLineReader& reader) {
  TextBuffer& block = reader.block;
  const uint16_t rest = static_cast<uint16_t>(block.used - reader.start);
  std::memmove(block.data, block.data + reader.start, rest);
  block.used = rest;
  reader.start = 0;
  const uint32_t read = ChanReadBlock(reader.channel, kChanHere, block.capacity - rest, block.data + rest);
  if (read == UINT32_MAX) return rc::kDiskIo;
  if (read == 0) reader.drained = true;
  block.used = static_cast<uint16_t>(rest + read);
  return rc::kOk;
}

// Hands out `length` bytes from the start and moves past them and `skip` more.
TextRef HandOut(HtmlLineReader& reader, uint16_t length, uint16_t skip) {
  const TextRef text = AcumPush(TextRef(reader.block.data + reader.start, length));
  reader.start = static_cast<uint16_t>(reader.start + length + skip);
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
  const TextRef room = AcumRoom();
  if (room.failed()) return room;
  const uint16_t longest = std::min(kHtmlPieceLength, room.len);
  if (longest == 0) return TextRef::Fail(rc::kOutOfMemory);
  for (;;) {
    const char* bytes = reader.block.data + reader.start;
    const uint16_t waiting = static_cast<uint16_t>(reader.block.used - reader.start);
    if (reader.afterCr && waiting > 0) {
      reader.afterCr = false;
      if (bytes[0] == '\n') {
        ++reader.start;
        continue;
      }
    }
    const size_t scan = std::min<size_t>(waiting, longest);
    for (size_t i = 0; i < scan; ++i) {
      if (bytes[i] != '\r' && bytes[i] != '\n') continue;
      reader.afterCr = bytes[i] == '\r';
      return HandOut(reader, static_cast<uint16_t>(i), 1);
    }
    if (waiting >= longest) return HandOut(reader, longest, 0);
    if (reader.drained) {
      if (waiting == 0 || (waiting == 1 && bytes[0] == kCtrlZ)) return TextRef::Fail(kNone);
      return HandOut(reader, waiting, 0);
    }
    if (ResultCode failed = Refill(reader)) return TextRef::Fail(failed);
  }
}
