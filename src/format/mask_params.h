// mask_params.h - the mask parameters: separators shown to the user and the logical characters.
//
// A parameter text reads ".,'0123456789.-D',' NY','  ,NO,YES'": character 0 is the decimal
// separator shown to the user, character 1 the thousands separator, then a quote-aware comma list
// of quoted items: the characters a typed number may contain, the typed logical characters (blank,
// no, yes) and the displayed logical words (a comma list in the same order). The held logical
// characters are always " 01".
#pragma once

#include "kernel/text_ref.h"

// The built-in parameter text.
inline constexpr TextRef kMaskParamsDefault = ".,'0123456789.-D',' NY','  ,NO,YES'"_t;
// The held logical characters: blank, no, yes.
inline constexpr TextRef kHeldLogical = " 01"_t;

// A parameter text taken apart; the texts are views into it.
struct MaskParams {
  char decimal = '.';
  char thousands = ',';
  TextRef numberChars;   // characters a typed number may contain
  TextRef typedLogical;  // typed logical characters: blank, no, yes
  TextRef logicalWords;  // displayed logical words, a comma list: blank, no, yes
};

// Takes a parameter text apart; a text shorter than the two separators reads as the default.
MaskParams MaskParamsRead(TextRef text);

// The two separators alone (characters 0 and 1), for the numeric masks, which need nothing else;
// a text shorter than that reads as the default.
struct MaskSeparators {
  char decimal = '.';
  char thousands = ',';
};
MaskSeparators MaskSeparatorsRead(TextRef text);

// The current parameter text (initially the default).
TextRef MaskParamsCurrent();
// Makes `text` the current parameter text (a copy is kept); an empty text restores the default.
// 0, the text's own code, or 146 when it is longer than kMaskParamsRoom.
inline constexpr uint16_t kMaskParamsRoom = 128;
[[nodiscard]] ResultCode MaskParamsSet(TextRef text);
