// dict_snapshot.h - the whole dictionary copied out and put back: the structure editor's undo steps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/dictionary.h"

// Everything the dictionary holds: counters, the records of arrays 0-3 and the texts of groups 1-4.
// Its files' REL.DAT numbers come with them (DictFileRec::relNumber).
struct DictSnapshot {
  uint16_t files = 0, fields = 0, keys = 0, keyedUpTo = 0;
  std::vector<DictFileRec> fileRecords;
  std::vector<DictFieldRec> fieldRecords;
  std::vector<uint32_t> keyCounts;
  std::vector<DictKeyRec> keyRecords;
  std::vector<std::string> texts[4];  // groups 1 file names, 2 folders, 3 field names, 4 relations
};

DictSnapshot DictSnapshotTake();
// Replaces the dictionary by the snapshot. 0, or the first failure (memory or environment table
// full), after which the dictionary is empty rather than half restored.
[[nodiscard]] ResultCode DictSnapshotRestore(const DictSnapshot& snapshot);

// The whole dictionary, the REL.DAT it was read with included, taken on construction and put back
// on destruction: for work that loads other dictionaries while the designer holds one.
class DictKeep {
 public:
  DictKeep();
  ~DictKeep();
  DictKeep(const DictKeep&) = delete;
  DictKeep& operator=(const DictKeep&) = delete;

 private:
  DictSnapshot snapshot_;
  struct Source;
  std::unique_ptr<Source> source_;
};
