// named_constants.cpp - the numbers written ".name": environment groups and slots, flag bits.
#include <cstring>

#include "expr/variables.h"

namespace {

// Turns a constant's name into its number by searching one fixed table in order; slots, groups and
// flag bits share it, so different names may carry the same number.
struct NamedValue {
  const char* name;
  int64_t value;
};

constexpr NamedValue kNamedConstants[] = {
    {"envron", 0},    {"lang", 0},      {"cmdline", 1},    {"apname", 2},     {"apdesc", 3},   {"langmodule", 4},
    {"docpath", 5},   {"docroot", 5},   {"helppath", 7},   {"funclist", 8},   {"butlabels", 9}, {"maskparms", 10},
    {"datem", 100},   {"datey", 10000}, {"envvar", 9},     {"maincond", 1},   {"pdfhead", 3},  {"dialog", 7},
    {"aux", 31},      {"scrbuf", 32},   {"fsel", 33},      {"wret", 34},      {"fnparm", 35},  {"usrfil", 36},
    {"fileln", 37},   {"usrfif", 38},   {"top", 36},       {"next", 16},      {"previous", 20}, {"bottom", 32},
    {"noprint", 8192}, {"iscgi", 16384},
};

}  // namespace

bool NamedConstant(TextRef name, int64_t& value) {
  for (const NamedValue& c : kNamedConstants) {
    // Lengths are compared first, so memcmp stays inside both names and a prefix such as "doc"
    // finds nothing; case matters, and a miss leaves `value` untouched.
    if (std::strlen(c.name) == name.len && std::memcmp(c.name, name.ptr, name.len) == 0) {
      value = c.value;
      return true;
    }
  }
  return false;
}
