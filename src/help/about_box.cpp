// about_box.cpp - the about box: version, language and the application's folders.
#include <string>

#include "data/data_files.h"
#include "files/app_paths.h"
#include "help/help.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

// Fills a message template with fixed version texts, table entries and folder paths and hands the
// result to InfoBox. The ten values must stay in the order of the template's places.
constexpr uint16_t kAboutMaxLength = 1024;

}  // namespace

void AboutBox(TextRef extra) {
  PoolScope scope;
  const TextRef format = MsgText(
      "0076 (C) %s %s\r\nVersion %s (%s %s %s %s)\r\nPrograma: %s\r\nDefiniciones: %s\r\nDatos: %s"_t);
  // A named string, because the TextRef built from it below only points at its characters.
  const std::string level = std::to_string(DataFiles().DataFileLevel());
  const TextRef program = StrUnquote(StrTrim(StrItem(EnvGet(env::kAppGroup, env::kCommandLine), ' ', 1), trim::kBoth));
  const TextRef text = StrFillPlaces(
      kAboutMaxLength, format,
      {kAboutYear, EnvGet(env::kAppGroup, env::kApDescrip), kAboutVersion, TextRef(level.data(), static_cast<uint16_t>(level.size())),
       EnvGet(env::kAppGroup, env::kLangModule), extra, kAboutBase, program, AppPath(apppath::kDefault),
       AppPath(apppath::kData)});
  // When filling fails, the template is shown unfilled, so the box still appears.
  InfoBox(MsgText("0075"_t), text.ok() ? text : format);
}
