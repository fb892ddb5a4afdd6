// report_compare.h - the differences between a saved report listing and a fresh one.
#pragma once

#include "kernel/text_ref.h"

// Key width meaning "the text before the first =".
inline constexpr uint16_t kCompareKeyBeforeEquals = 0xFFFF;

// Compares the listing `saved` with `fresh` line by line and writes the differences to a new
// temporary file (TempPath "txt"), whose name is the answer (a new accumulator).
// Each non-empty line of `fresh` is matched against the saved lines still waiting: equal to the
// first one, it just takes it; otherwise the first waiting saved line with the same key (its first
// `keyWidth` characters, or with kCompareKeyBeforeEquals the text before the first "=") takes it,
// the waiting lines before that one are reported as removed and a different text as changed; with
// no saved line of that key the line is reported as added. Saved lines left over at the end are
// reported as removed. The saved lines are held outside the environment table, however many.
// A difference is three lines ended by CR LF: a marker ("." for each leading character the two
// lines share, "#", then "." up to the longer line's length), the saved line (empty when added) and
// the fresh line (empty when removed).
// A missing saved file counts as empty (the first compare). Failures, each noted with the file (and
// line) and leaving no temporary file behind: the temporary file's code when it cannot be made; a
// listing that cannot be opened (the fresh one also when missing): its open code (164, 175); a line
// that does not fit a text: 153; a saved listing that memory cannot hold: 145; 131
// at the first write that fails.
TextRef ReportCompare(TextRef saved, TextRef fresh, uint16_t keyWidth);
