// registry_host.cpp - the installed registry reader, if any.
#include "os/registry_host.h"

namespace {
// Keeps one process-wide reader in a single variable: installing swaps it and hands back the old
// one, so a caller can restore it afterwards.
RegistryHost gHost;
}

RegistryHost RegistryHostInstall(const RegistryHost& host) {
  const RegistryHost previous = gHost;
  gHost = host;
  return previous;
}

bool HostRegistryRead(RegistryRoot root, std::string_view subKey, std::string_view valueName, char16_t* buffer,
                      size_t capacity) {
  return gHost.readValue && gHost.readValue(root, subKey, valueName, buffer, capacity);
}
