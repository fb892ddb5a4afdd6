// shared_library.cpp - dlopen and dlsym behind OsSharedLibrary.
#include "os/shared_library.h"

#include <dlfcn.h>

namespace {

std::string LoaderMessage(const char* fallback) {
  const char* message = dlerror();
  return message ? message : fallback;
}

}  // namespace

OsSharedLibrary::OsSharedLibrary(const char* soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) problem_ = LoaderMessage(soname);
}

void* OsSharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  dlerror();  // a symbol may legitimately be null, so only the loader's own report tells failure
  void* address = dlsym(handle_, name);
  if (!address) problem_ = LoaderMessage(name);
  return address;
}
