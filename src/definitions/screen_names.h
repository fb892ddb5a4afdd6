// screen_names.h - the variables bound to screen fields.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"

// True for the text types "A", "B", "C", "D" and "F".
bool ScreenTextType(char type);
// The generated variable of field n beyond the FD$ list: "_SCRF<n>$" for text types, else
// "_SCRF<n>#". A new accumulator.
TextRef ScreenGeneratedName(uint16_t n, char type);
