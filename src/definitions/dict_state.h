// dict_state.h - the dictionary's counters and record access, shared by the dictionary's own files.
//
// Not for use outside the dictionary: everything else goes through dictionary.h.
#pragma once

#include <string>
#include <vector>

#include "definitions/dictionary.h"

struct DictCounters {
  uint16_t files = 0;
  uint16_t fields = 0;
  uint16_t keys = 0;
  uint16_t keyedUpTo = 0;
};

// The one set of counters of the process.
DictCounters& DictState();
// Whether `file` is a file number of the dictionary (1 to its count).
inline bool DictFileInRange(uint16_t file) { return file >= 1 && file <= DictState().files; }

// The record of file n (1-based) or of global field i (0-based) in its value array; null when absent.
DictFileRec* DictFileAt(uint16_t file);
DictFieldRec* DictFieldAt(uint16_t globalIndex);

// Global index of the file's first field (valid for 1 <= file <= count + 1).
uint16_t DictFirstField(uint16_t file);

// True when a file name is stored as written (bit 8 of _AUXSTAT), else names are lower-cased.
bool DictNamesKeepCase();

// The REL.DAT the dictionary was read with, kept in memory for as long as the dictionary is: its
// lines as read (`readFrom`, the file-number `offset` its lines were read with, left by includes in
// the dictionary file, and the file count then, which numbers the files' DictFileRec::relNumber).
// A save writes REL.DAT from these lines, so the lines of a file deleted, saved and brought back by
// undo are there to write again. `path` is the REL.DAT on disk now and `written`, by REL.DAT number,
// each file's number in it (0: not in it; empty: its numbering is not the present one's kind, so
// the next save writes it). Set by the loader; cleared by DictClear; kept through an undo step.
struct DictRelationSource {
  std::string readFrom;
  std::vector<std::string> lines;
  ResultCode readCode = 0;  // the failure reading `lines`, told by the save that needs them
  uint16_t offset = 0;
  uint16_t files = 0;
  std::string path;
  std::vector<uint16_t> written;
  bool holdsStructure = false;  // `path` has file or field lines, which the save moves to DICC.DAT
};
// Records the REL.DAT found for the dictionary being loaded and the offset its lines are read with.
void DictRelationSourceSet(TextRef path, uint16_t offset);
void DictRelationSourceClear();
DictRelationSource DictRelationSourceGet();
void DictRelationSourceRestore(const DictRelationSource& source);
// After a load: keeps the lines of the REL.DAT read and gives every file its present number as its
// REL.DAT number, which it keeps until the next load.
void DictRelationLoaded();
