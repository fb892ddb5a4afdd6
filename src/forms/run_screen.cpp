// run_screen.cpp - a menu's screen built from its set and run over the application's records.
#include "forms/run_screen.h"

#include "data/data_files.h"
#include "definitions/screen_param_check.h"
#include "desktop/prompts.h"
#include "forms/screen_record.h"
#include "forms/screen_run.h"
#include "kernel/pool.h"
#include "runner/run_fault.h"
#include "runner/run_files.h"
#include "runner/run_layout.h"

ResultCode RunScreenShow(const RunAction& action, const std::string& title) {
  if (action.type != ScreenType::Basic) {
    PoolScope scope;
    (void)MsgBox(RunText(RunPlaceName(action.place) + kRunNotRunYet), ""_t, 1);
    return rc::kOk;
  }
  RunLayout layout;
  if (const ResultCode code = RunLayoutRead(action.place, layout)) return code;
  ScreenRunRequest request;
  request.title = title;
  request.params = action.params;
  request.fields = std::move(layout.fields);
  for (RunLayoutText& text : layout.texts) request.texts.push_back({text.row, text.column, std::move(text.text)});
  // The rules the designer's preview and the application check apply: a screen breaking one is
  // refused, naming the parameter, before anything shows or opens.
  {
    PoolScope scope;
    const ScreenParamFault fault = ScreenParamsCheck(RunText(request.params), static_cast<uint16_t>(request.fields.size()));
    if (fault.code) return ScreenParamFaultNote(fault);
  }
  if (DataFiles().DataFileLevel() != 0) {
    PoolScope scope;
    if (const ResultCode code = RunFilesOpen(RunText(action.params))) return code;
    ScreenRecordBind(request, ScreenRecordRules{.okInserts = true, .askBeforeLosing = true});
  }
  return ScreenRun(request);
}
