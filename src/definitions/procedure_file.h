// procedure_file.h - procedure files (scripts, PRX) as the procedure editor reads and writes them:
// the edit text as it stands.
#pragma once

#include "kernel/text_ref.h"

// The whole file as a new accumulator. (null, 164) when it cannot be opened, (null, 145) when it is
// larger than the pool's free room, (null, 130) when it cannot be read whole; each noted under
// Streams with the file as detail.
TextRef ProcedureLoad(TextRef file);

// Replaces the file by the text through a temporary file, so the old file stays on any failure. An
// empty text is not saved: 131, noted with the file, and the old file is left as it was.
[[nodiscard]] ResultCode ProcedureSave(TextRef file, TextRef text);
