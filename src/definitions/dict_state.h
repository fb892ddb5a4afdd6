// dict_state.h - the dictionary's counters and record access, shared by the dictionary's own files.
//
// Not for use outside the dictionary: everything else goes through dictionary.h.
#pragma once

#include <string>

#include "definitions/dictionary.h"

struct DictCounters {
  uint16_t files = 0;
  uint16_t fields = 0;
  uint16_t keys = 0;
  uint16_t keyedUpTo = 0;
};

// The one set of counters of the process.
DictCounters& DictState();

// The record of file n (1-based) or of global field i (0-based) in its value array; null when absent.
DictFileRec* DictFileAt(uint16_t file);
DictFieldRec* DictFieldAt(uint16_t globalIndex);

// Global index of the file's first field (valid for 1 <= file <= count + 1).
uint16_t DictFirstField(uint16_t file);

// True when a file name is stored as written (bit 8 of _AUXSTAT), else names are lower-cased.
bool DictNamesKeepCase();

// The REL.DAT the dictionary was read with: its path as found (empty: none), the file-number offset
// its lines were read with (left by includes in the dictionary file) and the file count then. Set
// by the loader; cleared by DictClear; kept through an undo step.
struct DictRelationSource {
  std::string path;
  uint16_t offset = 0;
  uint16_t files = 0;
};
void DictRelationSourceSet(TextRef path, uint16_t offset);
void DictRelationSourceClear();
DictRelationSource DictRelationSourceGet();
void DictRelationSourceRestore(const DictRelationSource& source);
// Gives every file its present number as its REL.DAT number (after a load, and after a save that
// wrote REL.DAT in the present numbering).
void DictRelationNumbersReset();
