// registry.h - reading single registry values by a path text.
//
// A path is the root key name, the sub-key path and the value name, divided by backslashes; a path
// ending in a backslash names the key's default value. On this system no registry is installed
// (see os/registry_host.h) and every read answers the failed text.
#pragma once

#include "kernel/text_ref.h"

inline constexpr TextRef kRegistryRoots =
    "HKEY_CLASSES_ROOT,HKEY_CURRENT_CONFIG,HKEY_CURRENT_USER,HKEY_LOCAL_MACHINE,HKEY_USERS"_t;

// The value as a new accumulator, or the failed text (null, 0) when the path has no backslash, the
// root is not one of the five names (compared with case), or the key or value cannot be read.
TextRef RegistryRead(TextRef path);
