// environment.h - process environment variables, and the Windows variables paths refer to.
//
// Paths written for Windows name folders through %TEMP%, %USERPROFILE% and the like. On this
// system those variables are answered from their POSIX equivalents, in runtime path form.
#pragma once

#include <string>
#include <string_view>

// The variable's value converted from UTF-8 to Windows-1252; empty when it is unset. False when
// the value holds a character that Windows-1252 cannot hold (the value is then unusable).
[[nodiscard]] bool EnvironmentValue(std::string_view name, std::string& value);

// The value of a Windows variable, its name compared without case: the variable itself when the
// process has it, else its POSIX equivalent (TEMP and TMP: TMPDIR or "/tmp"; USERPROFILE and
// HOMEPATH: HOME; APPDATA: XDG_CONFIG_HOME or HOME's ".config"), as a runtime path. Variables
// without an equivalent (HOMEDRIVE, SYSTEMDRIVE, SystemRoot, ProgramFiles, CommonProgramFiles,
// ALLUSERSPROFILE) are empty unless set. Any other name is EnvironmentValue of it. False as there.
[[nodiscard]] bool WindowsVariable(std::string_view name, std::string& value);
