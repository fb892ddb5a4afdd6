// registry_host.h - the seam through which a platform with a registry answers registry reads.
//
// This system keeps no registry, so nothing is installed and every read fails; the callers then
// fall back as they would on a machine without the key. A host that has a registry (or a test)
// installs a reader here.
#pragma once

#include <cstddef>
#include <string_view>

// Predefined root keys, numbered as in "HKEY_CLASSES_ROOT,HKEY_CURRENT_CONFIG,HKEY_CURRENT_USER,
// HKEY_LOCAL_MACHINE,HKEY_USERS".
enum class RegistryRoot { ClassesRoot = 1, CurrentConfig, CurrentUser, LocalMachine, Users };

struct RegistryHost {
  // Reads the value `valueName` (empty: the key's default value) of `subKey` under `root` for
  // reading, its type ignored, into `buffer` of `capacity` 16-bit units. False when the key cannot
  // be opened or the value cannot be read or does not fit.
  bool (*readValue)(RegistryRoot root, std::string_view subKey, std::string_view valueName, char16_t* buffer,
                    size_t capacity) = nullptr;
};

// Installs `host` (a null reader: none). Returns the previous host.
RegistryHost RegistryHostInstall(const RegistryHost& host);

// The installed reader's answer; false when none is installed.
bool HostRegistryRead(RegistryRoot root, std::string_view subKey, std::string_view valueName, char16_t* buffer,
                      size_t capacity);
