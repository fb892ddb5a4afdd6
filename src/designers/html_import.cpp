// html_import.cpp - HtmlImport: the page's layout written into the screen designer's working copy.
#include "designers/html_import.h"

#include "designers/screen_designer.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

ResultCode HtmlImport(TextRef page, uint16_t screen) {
  PoolScope scope;
  const TextRef working = ScreenWorkingName();
  if (working.len == 0) return rc::kFileNotFound;
  // The shown screen's unkept edits go to the working copy first: the import reads it again.
  if (ResultCode code = ScreenKeep(false)) return code;
  return HtmlImportInto(page, working, screen);
}
