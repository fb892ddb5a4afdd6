// language.h - the language code and the language modules that translate numbered messages.
//
// A language module file "ZR_LANG_<code>.MSJ" holds one message per line: four digits, one
// separator character, the text ("\n" inside it stands for a line break). Loaded lines are indexed
// into environment slot (9, 2), which holds all their texts back to back, and an offset array of
// 256 entries shared by at most five modules, each covering a range of numbers.
#pragma once

#include "kernel/text_ref.h"

inline constexpr uint16_t kModuleOffsets = 256;
inline constexpr uint16_t kModuleRanges = 5;

// Module state.
inline constexpr uint16_t kModulesUntried = 0;  // no loading tried yet
inline constexpr uint16_t kModulesTried = 1;    // loading tried, nothing indexed
inline constexpr uint16_t kModulesIndexed = 2;  // at least one numbered line indexed

// Queues the lines of module `module` in environment group 37 and answers how many it queued.
using MsgModuleLoader = uint16_t (*)(uint16_t module);

uint16_t MsgModuleState();

// Forgets every indexed module (the kernel does this when it starts, with a fresh table).
void MsgModuleReset();

// The number of the language in slot (0, 4) within "EN,ES,FR,DE,IT" (exact, upper case); 0 if none.
uint16_t LangIndex();

// The name with the language's suffix ("_en", "_es", ...) put before the extension, or at the end
// when there is none; language 0 (or an unknown one) leaves it unchanged; 0xFFFF takes LangIndex().
// A new accumulator.
TextRef LangFileName(TextRef name, uint16_t language);

// Longest help folder name HelpFolderSet stores.
inline constexpr uint16_t kHelpFolderMaxLength = 384;

// Stores in slot (0, 7) the help folder name: the pattern with every "%s" replaced by the language
// code of slot (0, 4) in lower case (a pattern without "%s" is stored unchanged). 0, 146 when the
// name would pass kHelpFolderMaxLength characters, or the store's code.
[[nodiscard]] ResultCode HelpFolderSet(TextRef pattern);

// Stores the language code in slot (0, 4) and loads the main module; when storing succeeded and
// `secondModule` is not 0, the loader's lines for it are indexed too. 0 or the code of the store.
[[nodiscard]] ResultCode LangSet(TextRef code, MsgModuleLoader loader, uint16_t mainModule, uint16_t secondModule);

// Loads the language module file of the language in slot (0, 4) ("*" for any when the slot is
// empty) from the application folder of slot (0, 5); without one, indexes what the loader (if any)
// queues for `module`. A missing module is not an error.
void MsgModuleLoad(MsgModuleLoader loader, uint16_t module);

// Takes the first n lines off the front of group 37 and indexes them as one module. Lines whose
// first four characters do not read as a number above 0 are skipped, as is a line whose number does
// not ascend. A module of 256 lines or more, or a sixth module, is not indexed (its lines are still
// taken off the queue). Offsets beyond the 256th are not kept: those numbers are not indexed.
void MsgModuleIndex(uint16_t lines);

// View of the indexed text of a message (the empty text for a number missing from its module);
// no text (null, 0) when no loaded module covers the number. Valid until the table changes.
TextRef MsgModuleText(uint16_t number);
