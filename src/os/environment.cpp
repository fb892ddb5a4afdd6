// environment.cpp - environment variables and their Windows names.
#include "os/environment.h"

#include <cstdlib>

#include "os/name_match.h"
#include "os/native_path.h"

namespace {

std::string NativeValue(std::string_view name) {
  // getenv needs a terminated name, which a string_view does not promise, hence the copy. An unset
  // variable and an empty one both come back as "".
  const char* value = std::getenv(std::string(name).c_str());
  return value ? value : "";
}

// The native folder standing for a Windows path variable; empty when the system has none.
std::string PosixEquivalent(std::string_view name) {
  const auto is = [name](std::string_view windowsName) { return NameEqualNoCase(name, windowsName); };
  if (is("TEMP") || is("TMP")) {
    std::string tmp = NativeValue("TMPDIR");
    return tmp.empty() ? "/tmp" : tmp;
  }
  if (is("USERPROFILE") || is("HOMEPATH")) return NativeValue("HOME");
  if (is("APPDATA")) {
    std::string config = NativeValue("XDG_CONFIG_HOME");
    // HOME is tested first because an empty one would yield "/.config" at the root.
    if (config.empty() && !NativeValue("HOME").empty()) config = NativeValue("HOME") + "/.config";
    return config;
  }
  return {};
}

// Decides the conversion in WindowsVariable: these names are answered as runtime paths, others as
// plain text with their slashes left to EnvironmentValue.
bool IsPathVariable(std::string_view name) {
  for (std::string_view known : {"ALLUSERSPROFILE", "APPDATA", "CommonProgramFiles", "HOMEDRIVE", "HOMEPATH",
                                 "ProgramFiles", "SYSTEMDRIVE", "SystemRoot", "TEMP", "TMP", "USERPROFILE"})
    if (NameEqualNoCase(name, known)) return true;
  return false;
}

}  // namespace

bool EnvironmentValue(std::string_view name, std::string& value) { return RuntimeTextExact(NativeValue(name), value); }

bool WindowsVariable(std::string_view name, std::string& value) {
  if (!IsPathVariable(name)) return EnvironmentValue(name, value);
  std::string native = NativeValue(name);
  // A variable set to nothing also falls back to its equivalent. HOMEDRIVE and others without one
  // stay empty.
  if (native.empty()) native = PosixEquivalent(name);
  return RuntimePathExact(native, value);
}
