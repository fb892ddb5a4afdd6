// help_topic.cpp - numbered help topics read from help files, and the information box.
#include <string>

#include "definitions/keyed_file.h"
#include "desktop/prompts.h"
#include "help/help.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// Passes a topic's lines from the help file through the shared line queue into one text, which
// InfoBox shows.
constexpr int kInformationBox = 0;
constexpr uint16_t kShortKeys = 1, kLongKeys = 3;  // keyed file types of help topics

}  // namespace

void InfoBox(TextRef title, TextRef text) { MsgBox(text, title, kInformationBox); }

ResultCode HelpTopic(TextRef text) {
  PoolScope scope;
  const TextRef file = HelpFile(StrItem(text, ',', 1));
  const int number = StrToInt(StrItem(text, ',', 2));
  if (file.failed() || file.len == 0 || number < 0) return rc::kFileNotFound;
  // Entries already queued lie below this index and stay untouched; the topic's lines start here.
  const uint16_t first = EnvCount(env::kLineQueue);
  const uint16_t lines = KeyedRead(file, number <= kHelpTopicShortKeys ? kShortKeys : kLongKeys, static_cast<uint32_t>(number));
  if (lines == kNone) return rc::kFileNotFound;
  // Copied to the pool, because the queue entry is deleted before the box is shown.
  const TextRef title = AcumPush(EnvGet(env::kLineQueue, first));
  std::string body;
  for (uint16_t i = 1; i < lines; ++i) {
    if (i > 1) body += "\r\n";
    body += EnvGet(env::kLineQueue, static_cast<uint16_t>(first + i)).view();
  }
  // Deletes at the same index each time, as the entries behind it move down.
  for (uint16_t i = 0; i < lines; ++i) (void)EnvDelete(env::kLineQueue, first);
  // A text's length has 16 bits, so a longer body is cut.
  if (body.size() > kMaxTextLength) body.resize(kMaxTextLength);
  InfoBox(title, TextRef(body.data(), static_cast<uint16_t>(body.size())));
  return rc::kOk;
}
