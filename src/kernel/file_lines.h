// file_lines.h - reading a whole text file into the environment table's line queue.
//
// Language modules, help texts, selection files and definition files are read this way: every
// line of the file becomes one slot of group 37, in file order, for the reader to take off the
// front of the queue.
#pragma once

#include "kernel/text_ref.h"

// `name` in `folder`: joined with a backslash unless the folder is empty or already ends in one.
// A new accumulator.
TextRef FileInFolder(TextRef folder, TextRef name);

// Queues every line of the file in group 37, trying the name as given first and then in the
// application folder of slot (0, 5). Answers the number of lines queued: 0 when the file cannot be
// opened (nothing is noted: a missing file is for the caller to judge); reading stops early when
// the table is full.
uint16_t FileLinesQueue(TextRef name);
