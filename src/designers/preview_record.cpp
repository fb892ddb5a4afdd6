// preview_record.cpp - the preview's fields over the main file's records, as a running screen has them.
#include "designers/preview_record.h"

#include "data/data_files.h"
#include "forms/screen_record.h"

bool PreviewHasData() { return DataFiles().DataFileLevel() != 0; }

void PreviewRecordBind(ScreenRunRequest& request) {
  ScreenRecordBind(request, ScreenRecordRules{.okInserts = false, .askBeforeLosing = true});
}
