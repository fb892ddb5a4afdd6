// run_files.h - the data files a maintenance screen opens: OPEN$, a comma list of file numbers of
// the dictionary (the main file, FILEDEF$'s last item, is opened with its first record).
#pragma once

#include "kernel/text_ref.h"

// Selects every file OPEN$ lists in the data-file engine. 0, or 161 noted naming OPEN$'s item for
// a number the dictionary has no file for, or the engine's failure.
[[nodiscard]] ResultCode RunFilesOpen(TextRef params);
