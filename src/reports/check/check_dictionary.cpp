// check_dictionary.cpp - a dictionary read as the designer opens it: its DICC.DAT with the
// dictionaries it includes, then its REL.DAT; the first line the loader refuses is the finding.
#include "reports/check/check_parts.h"
#include "definitions/definition_lines.h"
#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "files/folders.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

// Loads the dictionary of the file: its prefix as every opening takes it, its folder the folder the
// loader searches. 0 or the loader's code.
ResultCode Load(const std::string& dictionaryFile) {
  PoolScope scope;
  const std::string name = NameOf(dictionaryFile);
  const std::string prefix = name.substr(0, DictPrefixLength(name));
  const std::string folder = FolderOf(dictionaryFile);
  const TextRef folders = FolderListOf(folder.empty() ? "."_t : Ref(folder));
  if (folders.failed()) return folders.code();
  (void)DictClear();  // always 0: a load adds to what the dictionary holds
  return DictLoad(folders, Ref(prefix), ""_t);
}

}  // namespace

bool DictionaryCheck(CheckReport& report, const std::string& dictionaryFile) {
  DefinitionLastLineErrorClear();
  const ResultCode code = Load(dictionaryFile);
  if (code == rc::kOk) return true;
  const DefinitionLinePlace place = DefinitionLastLineError();
  if (place.code == code && !place.file.empty())
    report.AddCode(place.file, place.number, code, "the line does not read");
  else
    report.AddCode(dictionaryFile, 0, code, "the dictionary does not load");
  return false;
}
