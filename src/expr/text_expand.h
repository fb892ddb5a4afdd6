// text_expand.h - expressions written in square brackets inside a text, replaced by their values.
#pragma once

#include "kernel/text_ref.h"

namespace expand {
inline constexpr uint16_t kInQuotes = 0x01;      // find brackets inside quotes too
inline constexpr uint16_t kNoTrim = 0x02;        // keep the blanks around values
inline constexpr uint16_t kLookups = 0x04;       // a reference is first a key of the lookup list,
                                                 // then a command-line option, then a folder name
inline constexpr uint16_t kEmptyNumber = 0x10;   // the number 0 stays empty instead of "0"
inline constexpr uint16_t kQuoted = 0x20;        // enclose each value in apostrophes
inline constexpr uint16_t kDoubleQuoted = 0x40;  // with kQuoted: in double quotes instead
inline constexpr uint16_t kRescan = 0x80;        // look again at an inserted value
inline constexpr uint16_t kEscapes = 0x100;      // at the end turn "\}" into "]" and "\{" into "["
inline constexpr uint16_t kLookupsOnly = 0x200;  // with kLookups: a reference the lookup list does
                                                 // not hold is the empty text
}  // namespace expand

// A rescan that keeps replacing at the same place this many times is a loop: 129.
inline constexpr uint16_t kExpandMaxRescans = 256;

// The text with each reference [expression] replaced by its value, innermost first: a number in
// NumText form ("0" for zero), a text as it is; a reference ending in "%" stands for itself.
// A failing reference stops the expansion and its code is answered as (null, code). With
// kLookups, `lookups` is a list of NAME=value or NAME:value parameters. A new accumulator.
TextRef TextExpand(TextRef text, uint16_t flags, TextRef lookups);
