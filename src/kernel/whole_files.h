// whole_files.h - reading, writing, sizing, deleting and renaming whole files by name.
//
// Built on the channels: each helper opens its channel, does its one transfer and closes it again.
// Replacing a file writes a temporary file beside it and renames it into place only when every
// byte was written, so a failed save never leaves a partial file where the old one stood.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"

// FileWriteAll positions: append to the file; replace the whole file.
inline constexpr int64_t kFileAppend = -1;
inline constexpr int64_t kFileReplace = -2;
// FileReadAt and FileReadText count: to the end of the file.
inline constexpr int32_t kFileToEnd = -1;

// Position kFileReplace: an empty text deletes the file and answers kChanNoCount; a non-empty one
// replaces the file as a whole (see above). Other positions: opens with mode 1 (the file created
// when missing), writes at the position (kFileAppend: appended) and closes. The number of bytes
// written, or kChanNoCount; a text carrying a code writes nothing and answers kChanNoCount.
uint32_t FileWriteAll(TextRef name, int64_t position, TextRef text);

// 0 when FileWriteAll wrote every byte, else 131.
[[nodiscard]] ResultCode FileWrite(TextRef name, int64_t position, TextRef text);

// Opens with mode 8, reads `count` bytes (kFileToEnd: to the end) at `position` into the buffer
// and closes. The number read, or kChanNoCount when the file cannot be opened or the bytes do not
// fit.
uint32_t FileReadAt(TextRef name, uint64_t position, int32_t count, char* buffer, uint32_t bufferLength);

// `count` bytes at `position` (kFileToEnd: to the end) as a new accumulator. (null, 145) when the
// pool's free room is smaller than the count; (null, 0xFFFF) when fewer bytes could be read, the
// file being missing included (its failure noted as by ChanOpen).
TextRef FileReadText(TextRef name, uint64_t position, int32_t count);

// The whole file with every CR LF pair, then every remaining LF, replaced by `separator`.
TextRef FileReadList(TextRef name, char separator);

// Length in bytes; 0 when the file cannot be opened (the failure noted as by ChanOpen).
uint64_t FileSize(TextRef name);

// 0, or 0xFFFF when the file could not be removed (a code-like answer, as ChanClose gives).
[[nodiscard]] ResultCode FileDelete(TextRef name);
// 0, or 0xFFFF when the file could not be renamed.
[[nodiscard]] ResultCode FileRename(TextRef oldName, TextRef newName);
