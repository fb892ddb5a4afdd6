// language.cpp - the language code, loading language modules and the index of their messages.
#include "kernel/language.h"

#include <string>

#include "kernel/env_table.h"
#include "kernel/file_lines.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/folder_scan.h"

namespace {

// The two lists run in parallel: the item number found in the first picks the suffix in the
// second, so "FR" is item 3 and gives "_fr". A new language has to take the same position in both.
constexpr TextRef kLanguages = "EN,ES,FR,DE,IT"_t;
constexpr TextRef kLanguageSuffixes = "_en,_es,_fr,_de,_it"_t;
constexpr uint16_t kTextColumn = 5;  // four digits and one separator

struct ModuleRange {
  uint16_t first = 0;
  uint16_t last = 0;
  uint16_t start = 0;  // index of the module's first entry in the offsets
};

struct ModuleIndex {
  uint16_t state = kModulesUntried;
  uint16_t rangeCount = 0;
  ModuleRange ranges[kModuleRanges];
  uint16_t offsetCount = 0;
  // Entry i covers the bytes from offsets[i - 1] (0 for the first entry) up to offsets[i], so ends
  // alone are enough and must never decrease.
  uint16_t offsets[kModuleOffsets] = {};  // end offset in the text store of each entry
};

ModuleIndex gModules;

// Used to pad gaps: an entry that ends where the one before it ends has length 0.
uint16_t PreviousEnd() { return gModules.offsetCount ? gModules.offsets[gModules.offsetCount - 1] : 0; }

// Appends one message's text to the store and its entry to the offsets. False when the store is
// full, so that nothing more is indexed.
bool IndexMessage(TextRef text) {
  const TextRef store = StrConcat(EnvGet(env::kMessageGroup, env::kModuleTexts), text);
  if (EnvSet(env::kMessageGroup, env::kModuleTexts, store) != 0) return false;
  // Done only after the store was accepted, so no offset points past the stored texts. With 10
  // bytes stored and a text of 5, the new entry is 15.
  if (gModules.offsetCount < kModuleOffsets) gModules.offsets[gModules.offsetCount++] = store.len;
  return true;
}

// The name of the first module file in the application folder for the current language; empty
// when there is none.
std::string ModuleFileFind() {
  const uint16_t mark = AcumMark();
  const TextRef language = EnvGet(env::kAppGroup, env::kLangModule);
  const TextRef name = StrConcat(StrConcat("ZR_LANG_"_t, language.len ? language : "*"_t), ".MSJ"_t);
  const TextRef pattern = FileInFolder(EnvGet(env::kAppGroup, env::kDocPath), name);
  // A std::string, because the pattern and the other pool texts are released before the name is
  // returned.
  std::string found;
  if (pattern.ok()) {
    FolderScan(pattern.view(), [&found](std::string_view entry) {
      found = entry;
      return false;
    });
  }
  AcumRelease(mark);
  return found;
}

}  // namespace

uint16_t MsgModuleState() { return gModules.state; }

// Clears only the index, not the texts in the environment slot. New offsets count from the start
// of that slot's text, so the reset belongs with a fresh table.
void MsgModuleReset() { gModules = ModuleIndex{}; }

uint16_t LangIndex() {
  const TextRef code = EnvGet(env::kAppGroup, env::kLangModule);
  return code.len ? StrItemIndex(kLanguages, code, ',') : 0;
}

TextRef LangFileName(TextRef name, uint16_t language) {
  if (name.failed()) return TextRef::Fail(name.code());
  const uint16_t mark = AcumMark();
  // Resolved before the range check, so an empty language slot becomes 0 and takes the unchanged
  // path.
  if (language == kNone) language = LangIndex();
  if (language == 0 || language > StrItemCount(kLanguages, ',')) return AcumKeep(mark, name);
  const TextRef suffix = StrItem(kLanguageSuffixes, ',', language);
  const uint16_t dot = StrFindLast(name, "."_t, true, 1);
  const uint16_t folderEnd = StrFindLast(name, "\\/"_t, true, 0);
  // A dot before the last folder separator belongs to a folder name: "a.b/help" has no extension
  // and becomes "a.b/help_fr", while "data.txt" becomes "data_fr.txt".
  const bool hasExtension = dot != kNone && (folderEnd == kNone || dot > folderEnd);
  if (!hasExtension) return AcumKeep(mark, StrConcat(name, suffix));
  const TextRef stem = StrConcat(StrMid(name, 0, dot), suffix);
  return AcumKeep(mark, StrConcat(stem, StrMid(name, dot, kNone)));
}

ResultCode HelpFolderSet(TextRef pattern) {
  PoolScope scope;
  const TextRef name = StrReplace(pattern, "%s"_t, StrCase(EnvGet(env::kAppGroup, env::kLangModule), lettercase::kLower), true);
  if (name.failed()) return name.code();
  // Checked before storing, so a name that is too long leaves the slot as it was.
  if (name.len > kHelpFolderMaxLength) return rc::kStringTooLong;
  return EnvSet(env::kAppGroup, env::kHelpPath, name);
}

ResultCode LangSet(TextRef code, MsgModuleLoader loader, uint16_t mainModule, uint16_t secondModule) {
  // The code has to be in its slot before the load, because ModuleFileFind builds the file name
  // from that slot. The main module is loaded even when storing fails; only the second one depends
  // on success.
  const ResultCode stored = EnvSet(env::kAppGroup, env::kLangModule, code);
  MsgModuleLoad(loader, mainModule);
  if (stored == 0 && secondModule != 0 && loader) MsgModuleIndex(loader(secondModule));
  return stored;
}

void MsgModuleLoad(MsgModuleLoader loader, uint16_t module) {
  // Set before the search, so that a load that finds nothing still counts as tried and MsgText
  // does not repeat it for each request.
  gModules.state = kModulesTried;
  const std::string file = ModuleFileFind();
  if (!file.empty()) {
    MsgModuleIndex(FileLinesQueue(TextRef(file.data(), static_cast<uint16_t>(file.size()))));
  } else if (loader) {
    MsgModuleIndex(loader(module));
  }
}

void MsgModuleIndex(uint16_t lines) {
  if (lines == 0) return;
  const uint16_t queued = EnvCount(env::kLineQueue);
  // The caller's count may exceed what is queued; no more lines are taken than exist.
  const uint16_t taken = lines < queued ? lines : queued;
  if (lines >= kModuleOffsets || gModules.rangeCount == kModuleRanges) {
    (void)EnvTrimTo(env::kLineQueue, static_cast<uint16_t>(queued - taken));
    return;
  }
  // Each pass releases back to this mark, so the pool holds the temporaries of one line at a time,
  // however long the module is.
  const uint16_t mark = AcumMark();
  ModuleRange range;
  range.start = gModules.offsetCount;
  bool numbered = false;
  bool storeFull = false;
  for (uint16_t i = 0; i < taken; ++i) {
    const TextRef line = StrReplace(EnvTop(env::kLineQueue), "\\n"_t, "\r\n"_t, true);
    (void)EnvPop(env::kLineQueue);
    const uint16_t number = MsgNumber(line);
    // Skipped lines have already been popped, so the loop goes on emptying the queue even when the
    // store is full. Numbers must ascend because an entry's position is computed from its number.
    if (number == 0 || storeFull || (numbered && number <= range.last)) {
      AcumRelease(mark);
      continue;
    }
    if (!numbered) range.first = number;
    numbered = true;
    range.last = number;
    const uint32_t wanted = uint32_t{range.start} + (number - range.first);
    while (gModules.offsetCount < wanted && gModules.offsetCount < kModuleOffsets)
      gModules.offsets[gModules.offsetCount++] = PreviousEnd();
    storeFull = !IndexMessage(StrMid(line, kTextColumn, kNone));
    if (!storeFull) gModules.state = kModulesIndexed;
    AcumRelease(mark);
  }
  // A module without a numbered line uses up none of the range places.
  if (numbered) gModules.ranges[gModules.rangeCount++] = range;
}

TextRef MsgModuleText(uint16_t number) {
  for (uint16_t r = 0; r < gModules.rangeCount; ++r) {
    const ModuleRange& range = gModules.ranges[r];
    // The first range that reaches the number decides: if it starts above the number, the answer
    // is no text and later ranges are not looked at.
    if (range.last < number) continue;
    if (number < range.first) return TextRef();
    const uint32_t entry = uint32_t{range.start} + (number - range.first);
    // A range can reach past the last offset kept, so the position is checked before it is used.
    if (entry >= gModules.offsetCount) return TextRef();
    // With offsets 12 and 20, entry 1 is the 8 bytes from 12 up to 20; a padded entry has begin
    // equal to end.
    const uint16_t begin = entry ? gModules.offsets[entry - 1] : 0;
    const uint16_t end = gModules.offsets[entry];
    const TextRef store = EnvGet(env::kMessageGroup, env::kModuleTexts);
    if (end > store.len || begin > end) return TextRef();
    return TextRef(store.ptr + begin, static_cast<uint16_t>(end - begin));
  }
  return TextRef();
}
