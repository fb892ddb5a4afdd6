// file_lines.cpp - a whole file read line by line into group 37 through a file channel.
#include "kernel/file_lines.h"

#include "kernel/channels.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// Reads a file through a channel and pushes its lines onto the line queue, trying the application
// folder when the plain name does not open. Lines already queued stay in front, and the answer
// counts just the new ones.
constexpr uint16_t kQuietRead = chanmode::kNoUpdate | chanmode::kQuiet;

// ChanOpen answers a channel or something else in the same 16 bits; only this range means an open
// file.
bool IsChannel(uint16_t answer) { return answer >= kChanFirstFile && answer < kChanCount; }

uint16_t OpenForReading(TextRef name) {
  PoolScope scope;
  const uint16_t channel = ChanOpen(name, kQuietRead);
  if (IsChannel(channel)) return channel;
  const TextRef folder = EnvGet(env::kAppGroup, env::kDocPath);
  return folder.len ? ChanOpen(FileInFolder(folder, name), kQuietRead) : channel;
}

}  // namespace

TextRef FileInFolder(TextRef folder, TextRef name) {
  const bool separated = folder.len == 0 || folder[folder.len - 1] == '\\';
  return separated ? StrConcat(folder, name) : StrJoin(folder, "\\"_t, name);
}

uint16_t FileLinesQueue(TextRef name) {
  if (name.failed() || name.len == 0) return 0;
  const uint16_t channel = OpenForReading(name);
  if (!IsChannel(channel)) return 0;
  uint16_t count = 0;
  const uint16_t mark = AcumMark();
  for (;;) {
    const TextRef line = ChanReadRecord(channel, kChanHere, kChanLine);
    // End of file, a read failure and a full table all stop here, keeping the lines queued so far.
    if (line.failed() || EnvPush(env::kLineQueue, line) != rc::kOk) break;
    ++count;
    AcumRelease(mark);
  }
  AcumRelease(mark);
  (void)ChanClose(channel);  // read only: closing loses nothing
  return count;
}
