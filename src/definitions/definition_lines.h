// definition_lines.h - reading and writing definition files line by line.
//
// Definition files are text files of CR LF lines in Windows-1252; bytes pass through unchanged and
// LF-only or CR-only line ends read the same. Writing never leaves a partial file in place: the
// lines go to a temporary file in the target's folder, which replaces the target only when every
// line was written; otherwise it is removed and the old file stays as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kernel/result_codes.h"
#include "os/file_replace.h"

// Called with each line (without its end) and its 1-based number; a non-zero answer stops reading.
using DefinitionLineVisitor = std::function<ResultCode(TextRef line, uint32_t number)>;

// Reads every line of the file. The name is opened as given and, with `searchAppFolder` when that
// fails and the name has no folder part, in the application folder (slot 0,5). 164 when it is not
// there, 175 when it may not be read (nothing noted); otherwise the visitor's first failure, 153
// (noted with the file and line number) for a line the pool cannot hold, or 0. The pool is
// released to its entry mark before every line and on return.
[[nodiscard]] ResultCode DefinitionLinesRead(TextRef name, bool searchAppFolder, const DefinitionLineVisitor& each);

struct DefinitionWriter {
  OsReplacement replacement;
  ResultCode code = 0;  // sticky: the first failure; later lines are not written
};

// Starts writing `target`: 0, or 164 noted under Streams with the name as detail.
[[nodiscard]] ResultCode DefinitionWriteBegin(DefinitionWriter& writer, TextRef target);
// Writes the line followed by CR LF (a text carrying a code makes that the writer's code).
void DefinitionWriteLine(DefinitionWriter& writer, TextRef line);
// Writes `line` as it is, with no line end added.
void DefinitionWriteRaw(DefinitionWriter& writer, TextRef bytes);
// Puts the written file in place when every line was written; else removes it. 0, or the failure
// (131 for a write that did not complete, noted under Streams with the target as detail).
[[nodiscard]] ResultCode DefinitionWriteEnd(DefinitionWriter& writer, TextRef target);

// Notes a definition line that cannot be used: `code` under `module` (when nothing is noted yet)
// and the detail "<file>(<line number>): <line>" appended. Answers `code`.
[[nodiscard]] ResultCode DefinitionLineError(ResultCode code, ErrorModule module, TextRef file, uint32_t number, TextRef line);
// Where DefinitionLineError last noted a line: the file, the line's number and the code. Readers that
// stop at their first bad line leave it here for those that report the place by itself.
struct DefinitionLinePlace {
  std::string file;  // runtime path; empty when nothing was noted since the last clear
  uint32_t number = 0;
  ResultCode code = 0;
};
DefinitionLinePlace DefinitionLastLineError();
void DefinitionLastLineErrorClear();
// As DefinitionLineError with the place given as a text: "<file>(<place>): <line>".
[[nodiscard]] ResultCode DefinitionPlaceError(ResultCode code, ErrorModule module, TextRef file, TextRef place, TextRef line);
