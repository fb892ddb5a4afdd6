// file_copy.h - copying a definition file byte for byte (backup copies, working copies of screens).
#pragma once

#include "kernel/text_ref.h"

// Block size of the copy.
inline constexpr size_t kFileCopyBlock = 0x3000;

// Replaces `destination` by a copy of the whole of `source`, moved in blocks of 12288 bytes. The copy
// is written beside the destination and renamed into place only when complete, so a failed copy
// leaves the destination as it was. 0; 164 when the source cannot be opened; 131 when the copy
// cannot be written (each noted under Streams).
[[nodiscard]] ResultCode FileCopy(TextRef source, TextRef destination);

// Copies an existing `file` into `folder` (made when missing) as "name.token.EXT", its name part, the
// token and its extension: the backup copy taken before the file is written again. Copies made with
// one token belong to one save. 0 when there is no such file; otherwise FileCopy's answer.
[[nodiscard]] ResultCode FileBackUp(TextRef file, TextRef token, TextRef folder);
