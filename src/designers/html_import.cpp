// html_import.cpp - HtmlImport: the page's layout written into the screen set the designer has open.
#include "designers/html_import.h"

#include "designers/designer_state.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/text.h"

ResultCode HtmlImport(TextRef page, uint16_t screen) {
  PoolScope scope;
  return HtmlImportInto(page, StrCopy(EnvGet(designer::kGroup, designer::kScreenSlot)), screen);
}
