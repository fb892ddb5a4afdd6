// designer_save.cpp - asking where to save, and the backup copies made before a save.
#include "designers/designer_save.h"

#include <span>

#include "definitions/dict_file.h"
#include "designers/designer_state.h"
#include "desktop/choosers.h"
#include "desktop/prompts.h"
#include "files/app_paths.h"
#include "files/file_copy.h"
#include "files/folders.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/error_text.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// The extensions of a kind's files, in the order they are copied.
std::span<const TextRef> ExtensionsOf(uint16_t kind) {
  static constexpr TextRef kStructure[] = {"DAT"_t};
  static constexpr TextRef kScreen[] = {"PPN"_t, "PAN"_t};
  static constexpr TextRef kDocument[] = {"PDC"_t};
  static constexpr TextRef kProcedure[] = {"PRX"_t};
  switch (kind) {
    case designer::kStructure: return kStructure;
    case designer::kScreen: return kScreen;
    case designer::kDocument: return kDocument;
    case designer::kProcedure: return kProcedure;
    default: return {};
  }
}

}  // namespace

ResultCode DesignerBackup(TextRef target) {
  PoolScope scope;
  // One token for the whole save: its copies are found together by their name.
  const TextRef token = TempName(""_t);
  if (token.failed()) return token.code();
  const TextRef folder = AppPath(apppath::kBackup);
  if (folder.failed()) return folder.code();
  const uint16_t kind = DesignerState().shownKind;
  for (const TextRef extension : ExtensionsOf(kind)) {
    const TextRef file = PathAddExt(target, extension);
    if (ResultCode code = FileBackUp(file, token, folder)) return code;
    if (kind == designer::kStructure) {
      if (ResultCode code = FileBackUp(DictRelationFileFor(file), token, folder)) return code;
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
  // What the save overwrites is backed up: under "Salvar como" the chosen file, not the source.
  ResultCode code = DesignerBackup(name);
  if (!code && chosen) code = EnvSet(designer::kGroup, slot, name);
  if (code) {
    MsgBox(CodeText(code), ""_t, 1);
    return AcumKeep(mark, ""_t);
  }
  return AcumKeep(mark, name);
}
