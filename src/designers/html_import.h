// html_import.h - the screen designer's HTML import: a page's layout into the current set.
#pragma once

#include <cstdint>

#include "definitions/html_layout_import.h"
#include "kernel/text_ref.h"

// HtmlImportInto for the screen set in slot (10,2).
[[nodiscard]] ResultCode HtmlImport(TextRef page, uint16_t screen);
