// html_import.h - the screen designer's HTML import: a page's layout into the working copy.
#pragma once

#include <cstdint>

#include "definitions/html_layout_import.h"
#include "kernel/text_ref.h"

// HtmlImportInto for the screen designer's working copy, once the shown screen's edits are kept in
// it; nothing reaches the set's files before a save. A failed import leaves the copy as it was.
[[nodiscard]] ResultCode HtmlImport(TextRef page, uint16_t screen);
