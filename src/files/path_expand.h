// path_expand.h - %NAME% references in paths: application folders, Windows variables, and the
// application names of the environment table.
#pragma once

#include "kernel/text_ref.h"

// The text with its %NAME% references replaced: an APPPATH_ name (exact case) by AppPath of its
// kind; one of "ALLUSERSPROFILE,APPDATA,CommonProgramFiles,HOMEDRIVE,HOMEPATH,ProgramFiles,
// SYSTEMDRIVE,SystemRoot,TEMP,USERPROFILE" (as written, else without case) by EnvVarGet; anything
// else by EnvExpand, which empties unknown names. An empty pair "%%" ends the expansion and leaves
// the rest as written. A new accumulator.
TextRef PathExpand(TextRef text);

// The value of the environment variable; the ten Windows variables above are answered from their
// equivalents on this system (TEMP from TMPDIR or /tmp, USERPROFILE and HOMEPATH from HOME, ...)
// as runtime paths. The empty text when unset. A new accumulator.
TextRef EnvVarGet(TextRef name);
