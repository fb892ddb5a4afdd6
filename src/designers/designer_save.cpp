// designer_save.cpp - asking where to save, and the backup copies made before a save.
#include "designers/designer_save.h"

#include <span>

#include "designers/designer_state.h"
#include "designers/file_copy.h"
#include "definitions/dict_file.h"
#include "files/app_paths.h"
#include "files/choosers.h"
#include "files/folders.h"
#include "files/paths.h"
#include "files/prompts.h"
#include "kernel/env_table.h"
#include "kernel/error_text.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

struct BackedUpFile {
  uint16_t slot;
  TextRef extension;
};

// The files of a kind, in the order they are copied.
std::span<const BackedUpFile> FilesOf(uint16_t kind) {
  static constexpr BackedUpFile kStructure[] = {{designer::kStructureSlot, "DAT"_t}};
  static constexpr BackedUpFile kScreen[] = {{designer::kScreenSlot, "PPN"_t}, {designer::kScreenSlot, "PAN"_t}};
  static constexpr BackedUpFile kDocument[] = {{designer::kDocumentSlot, "PDC"_t}};
  static constexpr BackedUpFile kProcedure[] = {{designer::kProcedureSlot, "PRX"_t}};
  switch (kind) {
    case designer::kStructure: return kStructure;
    case designer::kScreen: return kScreen;
    case designer::kDocument: return kDocument;
    case designer::kProcedure: return kProcedure;
    default: return {};
  }
}

// Copies the file to "name.token.EXT" in the backup folder.
ResultCode BackUp(TextRef file, TextRef extension) {
  PoolScope scope;
  const TextRef name = PathSplit(file, pathpart::kName);
  const TextRef token = TempName(""_t);
  if (token.failed()) return token.code();
  const TextRef backupName =
      StrFormat(400, "%.*s.%.*s.%.*s", name.len, name.ptr, token.len, token.ptr, extension.len, extension.ptr);
  if (backupName.failed()) return backupName.code();
  return FileCopy(file, AppPathJoin(backupName, apppath::kBackup));
}

}  // namespace

ResultCode DesignerBackup() {
  PoolScope scope;
  bool folderReady = false;
  auto backUpIfThere = [&folderReady](TextRef file, TextRef extension) -> ResultCode {
    if (file.failed()) return file.code();
    if (FileStat(file, nullptr) != rc::kOk) return rc::kOk;
    if (!folderReady) {
      if (ResultCode code = FolderCreate(AppPath(apppath::kBackup))) return code;
      folderReady = true;
    }
    return BackUp(file, extension);
  };
  const uint16_t kind = DesignerState().shownKind;
  for (const BackedUpFile& item : FilesOf(kind)) {
    const TextRef file = PathAddExt(EnvGet(designer::kGroup, item.slot), item.extension);
    if (ResultCode code = backUpIfThere(file, item.extension)) return code;
    if (kind == designer::kStructure) {
      if (ResultCode code = backUpIfThere(DictRelationFileFor(file), item.extension)) return code;
    }
  }
  return rc::kOk;
}

TextRef DesignerSave(uint16_t slot, bool saveAs, int chooserKind) {
  const uint16_t mark = AcumMark();
  if (!ModifiedTest() && !AskYesNo(MsgText("1013 No data modified. Do you want to save anyway?"_t)))
    return AcumKeep(mark, ""_t);
  TextRef name = StrCopy(EnvGet(designer::kGroup, slot));
  const bool chosen = saveAs || name.len == 0;
  if (chosen) {
    const TextRef path = FileChooser(true, chooserKind);
    if (path.len == 0) return AcumKeep(mark, ""_t);
    name = PathSplit(path, pathpart::kNoExtension);
  }
  ResultCode code = DesignerBackup();
  if (!code && chosen) code = EnvSet(designer::kGroup, slot, name);
  if (code) {
    MsgBox(CodeText(code), ""_t, 1);
    return AcumKeep(mark, ""_t);
  }
  return AcumKeep(mark, name);
}
