// pq_library.cpp - looking up libpq's functions at the first session.
#include "data/postgres/pq_library.h"

#include "os/shared_library.h"

namespace {

constexpr const char* kSoname = "libpq.so.5";

struct Loaded {
  PqLibrary functions;
  std::string problem;  // empty when every function was found
};

Loaded LoadOnce() {
  Loaded loaded;
  static OsSharedLibrary library(kSoname);  // kept for the whole run: the functions point into it
  if (!library.loaded()) {
    loaded.problem = library.problem();
    return loaded;
  }
#define KESTRION_PQ_LOOKUP(name)                                                                  \
  loaded.functions.name = reinterpret_cast<decltype(&::name)>(library.Symbol(#name));             \
  if (!loaded.functions.name) {                                                                   \
    loaded.problem = std::string(kSoname) + ": " + library.problem();                             \
    return loaded;                                                                                \
  }
  KESTRION_PQ_FUNCTIONS(KESTRION_PQ_LOOKUP)
#undef KESTRION_PQ_LOOKUP
  return loaded;
}

const Loaded& Library() {
  static const Loaded loaded = LoadOnce();
  return loaded;
}

}  // namespace

const PqLibrary* PqLoad(std::string& problem) {
  const Loaded& loaded = Library();
  problem = loaded.problem;
  return loaded.problem.empty() ? &loaded.functions : nullptr;
}

const PqLibrary& Pq() { return Library().functions; }
