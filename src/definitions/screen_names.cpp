// screen_names.cpp - generated names of the variables bound to screen fields.
#include "definitions/screen_names.h"

#include <cstring>

#include "kernel/text.h"

bool ScreenTextType(char type) { return type && std::strchr("ABCDF", type) != nullptr; }

TextRef ScreenGeneratedName(uint16_t n, char type) {
  return ScreenTextType(type) ? StrFormat(16, "_SCRF%u$", unsigned{n}) : StrFormat(16, "_SCRF%u#", unsigned{n});
}
