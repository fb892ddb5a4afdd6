// choosers.cpp - file and folder choosers: filters and proposed names, then the dialog host.
#include "desktop/choosers.h"

#include <string>

#include "files/file_types.h"
#include "files/folders.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

struct ChooserKind {
  const char* filterMessage;  // null: no filter of its own
  uint16_t fileType;
  uint16_t dictItem;          // 0: the pattern is proposed; else the DictFileName item
};

ChooserKind KindOf(int kind) {
  switch (kind) {
    case 0: return {nullptr, 0, 0};
    case 1: return {"0061", 5, 1};
    case 2: return {"0062", 2, 0};
    case 3: return {"0063", 6, 0};
    case 4: return {"0064", 7, 0};
    case 5: return {"0065", 8, 0};
    case 6: return {"0066", 1, 5};
    case 7: return {"0067", 10, 0};
    case 8: return {"0068", 11, 0};
    case 10: return {"0061", 5, 0};
    default: return {nullptr, 0, 0};
  }
}

std::string Bytes(TextRef text) { return std::string(text.view()); }

// The filter message filled with the pattern (every "%s"), read as "description,pattern" pairs.
// The message is a catalog text: it is never used as a format.
void AddFilters(FileDialogRequest& request, const char* message, TextRef pattern) {
  const TextRef filled = StrReplace(MsgText(StrFromC(message)), "%s"_t, pattern, true);
  const uint16_t count = StrItemCount(filled, ',');
  for (uint16_t i = 1; i + 1 <= count; i += 2)
    request.filters.push_back({Bytes(StrItem(filled, ',', i)), Bytes(StrItem(filled, ',', i + 1))});
}

}  // namespace

FileDialogRequest FileChooserRequest(bool save, int flags) {
  PoolScope scope;
  const ChooserKind kind = KindOf(flags & 0x3F);
  const TextRef extension = FileTypeExtension(kind.fileType);
  TextRef prefix = ""_t;
  if (flags & 0x40) prefix = StrMid(StrItem(EnvGet(0, env::kApName), ':', 1), 0, 2);

  FileDialogRequest request;
  request.save = save;
  if (kind.fileType == 0) {
    request.proposedName = "*";
  } else {
    const TextRef pattern = StrConcat(prefix, StrConcat("*."_t, extension));
    request.proposedName = Bytes(kind.dictItem ? DictFileName(StrOrElse(prefix, "??"_t), kind.dictItem) : pattern);
    AddFilters(request, kind.filterMessage, StrConcat("*."_t, extension));
    if (save) request.defaultExtension = Bytes(extension);
  }
  AddFilters(request, "0060", "*.*"_t);
  return request;
}

TextRef FileChooser(bool save, int flags) {
  const uint16_t m = AcumMark();
  std::string chosen;
  if (!HostFileDialog(FileChooserRequest(save, flags), chosen) || chosen.empty()) return AcumKeep(m, StrMid(""_t, 0, 0));
  const TextRef path(chosen.data(), static_cast<uint16_t>(std::min<size_t>(chosen.size(), kMaxTextLength)));
  if (!(flags & 0x80)) (void)FolderChange(PathSplit(path, pathpart::kFolder));  // only a convenience for the next dialog
  return AcumKeep(m, path);
}

TextRef FolderChooser(TextRef start, TextRef title) {
  const uint16_t m = AcumMark();
  if (start.empty()) start = CurrentFolder();
  if (title.empty()) title = MsgText("0049"_t);
  std::string chosen;
  if (!HostFolderBrowser(start.view(), title.view(), chosen)) return AcumKeep(m, StrMid(""_t, 0, 0));
  return AcumKeep(m, TextRef(chosen.data(), static_cast<uint16_t>(std::min<size_t>(chosen.size(), kMaxTextLength))));
}
