// log_write.h - entries appended to a diagnostic log file.
#pragma once

#include "kernel/text_ref.h"

// Appends one entry to the file `fileName` (created when missing): a star line, a header line with
// today's date in the long display form, the time of day as hh:mm and the user number 0, the entry
// text unchanged, then a closing star line and an empty line. Answers 0; when the file cannot be
// opened, the open's failure code (164; 163 for a bad name, 168 with no free channel), noted under
// Streams with the file name appended to the error detail; 131 when the entry was not written
// whole; the code that `entry` carries.
[[nodiscard]] ResultCode LogWrite(TextRef entry, TextRef fileName);
