// file_compare.h - comparing two files with the system's compare tool, diff.
#pragma once

#include "kernel/text_ref.h"

// Runs diff on the two files (each passed as one argument) with its output in a new temporary file
// (ProcessRunToFile), whose name is the answer. When diff reports nothing the file holds one line
// saying that no differences were found, so that a viewer never opens an empty file. A missing file
// is reported by diff in the output. Codes: as ProcessRunToFile; 131 when the line cannot be written.
TextRef FileCompareToFile(TextRef first, TextRef second);

// FileCompareToFile, then the text viewer (ViewerOpen 1) on its output. 0 or the first failure.
[[nodiscard]] ResultCode FileCompare(TextRef first, TextRef second);
