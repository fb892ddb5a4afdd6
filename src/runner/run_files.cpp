// run_files.cpp - OPEN$'s data files selected in the engine.
#include "runner/run_files.h"

#include <string>

#include "definitions/dictionary.h"
#include "definitions/screen_params.h"
#include "data/data_files.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "runner/run_fault.h"

namespace {
// Selects the files of OPEN$ one by one in the order listed, stopping at the first failure with
// the earlier ones already selected. An empty list succeeds without selecting anything.
constexpr uint16_t kParamOpen = 13;
}  // namespace

ResultCode RunFilesOpen(TextRef params) {
  PoolScope scope;
  const TextRef list = StrParamText(params, ParamName(kParamOpen), 1);
  const uint16_t count = list.len ? StrItemCount(list, ',') : 0;
  for (uint16_t i = 1; i <= count; ++i) {
    PoolScope item;
    const int64_t file = StrToInt64(StrTrim(StrItem(list, ',', i), trim::kBoth));
    // Checked at 64 bits, before the cast below: 65537 would otherwise become file 1.
    if (file < 1 || file > DictFileCount()) {
      ErrorDetailClear();
      return RunFault(rc::kFileOutBound, ErrorModule::DataFile,
                      "OPEN$ item " + std::to_string(i) + ": the dictionary has no file " + std::string(StrItem(list, ',', i).view()));
    }
    if (const ResultCode code = DataFiles().DataFileSelect(DictFileNameOf(static_cast<uint16_t>(file)))) return code;
  }
  return rc::kOk;
}
