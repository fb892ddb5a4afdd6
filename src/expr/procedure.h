// procedure.h - procedure files: texts of statements, one or more per line, run as one expression.
//
// Reading a procedure joins its lines with ";". Procedures are named as the expression gives them:
// %NAME% references are expanded and a relative name is found in the application folder.
#pragma once

#include "kernel/text_ref.h"

// The runtime path of a procedure file: PathExpand of the name, resolved against the application
// folder (slot (0, 5)) unless it is absolute or no folder is set. A new accumulator.
TextRef ProcedurePath(TextRef name);

// True when the path names a file (not a folder) that exists. Nothing is noted either way.
bool ProcedureFileExists(TextRef path);

// Evaluates the procedure file at `path` (already a ProcedurePath). The value of its last
// statement is left as the newest accumulator (exactly one); the answer is ExprEvaluate's: 0 for a
// number, 1 for a text, else a code. 164 with the path appended to the error detail when the file
// is missing or holds no statement; 145, also with the path, when it is larger than one text can
// hold.
uint16_t ProcedureRun(TextRef path);

// Merges assignments into the procedure file at `path`. `items` is a comma list of names, each
// optionally followed by "=" and an expression. The file's new statements are the new items first
// (name=value, the value evaluated now: quoted for a text variable, "0" when empty otherwise), then
// the old statements whose names no new item has; each name is written once. The file is replaced
// only when every statement was evaluated and written; otherwise it stays as it was. 0, or the
// failure: the evaluation's code, 163 for a text holding both quote characters, 164 when the
// temporary file cannot be made, 131 when it cannot be written, 136 when the old file cannot be read.
[[nodiscard]] ResultCode ProcedureMerge(TextRef path, TextRef items);
