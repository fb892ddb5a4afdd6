// dict_snapshot.cpp - copying the dictionary out of the environment table and value arrays, and back.
#include "definitions/dict_snapshot.h"

#include "definitions/dict_state.h"
#include "kernel/env_table.h"
#include "kernel/result_codes.h"
#include "kernel/value_arrays.h"

namespace {

// Copies the dictionary into ordinary vectors and strings and writes it back through the same
// value arrays and environment groups. A restore clears first, refills records and texts, and sets
// the counters last, once every write has succeeded. DictKeep wraps the pair in a scope and also
// keeps the REL.DAT source, which the snapshot does not carry. The order of this list ties each
// group to its place in DictSnapshot::texts, for taking and restoring alike.
constexpr uint16_t kGroups[] = {dictgroup::kFileNames, dictgroup::kFileFolders, dictgroup::kFieldNames,
                                dictgroup::kRelations};

template <typename Record>
std::vector<Record> Records(uint16_t array) {
  std::vector<Record> out;
  for (uint16_t i = 0; i < ArrayInfo(array, 0); ++i) out.push_back(*static_cast<const Record*>(ArrayGet(array, i)));
  return out;
}

template <typename Record>
ResultCode PutRecords(uint16_t array, const std::vector<Record>& records) {
  for (size_t i = 0; i < records.size(); ++i) {
    if (!ArraySet(array, static_cast<uint16_t>(i), &records[i], sizeof(Record))) return rc::kOutOfMemory;
  }
  return rc::kOk;
}

// Writes at index 0 upwards, so it counts on the arrays and groups being empty; EnvPush would
// otherwise append after old texts. The first failure stops the remaining steps and leaves what
// was written for the caller to clear.
ResultCode PutAll(const DictSnapshot& snapshot) {
  ResultCode code = PutRecords(varray::kDictFiles, snapshot.fileRecords);
  if (!code) code = PutRecords(varray::kDictFields, snapshot.fieldRecords);
  if (!code) code = PutRecords(varray::kDictKeyCounts, snapshot.keyCounts);
  if (!code) code = PutRecords(varray::kDictKeySegments, snapshot.keyRecords);
  for (size_t g = 0; g < std::size(kGroups) && !code; ++g) {
    for (const std::string& text : snapshot.texts[g]) {
      if ((code = EnvPush(kGroups[g], TextRef(text.data(), static_cast<uint16_t>(text.size()))))) break;
    }
  }
  return code;
}

}  // namespace

DictSnapshot DictSnapshotTake() {
  DictSnapshot snapshot;
  const DictCounters& counters = DictState();
  snapshot.files = counters.files;
  snapshot.fields = counters.fields;
  snapshot.keys = counters.keys;
  snapshot.keyedUpTo = counters.keyedUpTo;
  snapshot.fileRecords = Records<DictFileRec>(varray::kDictFiles);
  snapshot.fieldRecords = Records<DictFieldRec>(varray::kDictFields);
  snapshot.keyCounts = Records<uint32_t>(varray::kDictKeyCounts);
  snapshot.keyRecords = Records<DictKeyRec>(varray::kDictKeySegments);
  for (size_t g = 0; g < std::size(kGroups); ++g) {
    for (uint16_t slot = 0; slot < EnvCount(kGroups[g]); ++slot)
      snapshot.texts[g].emplace_back(EnvGet(kGroups[g], slot).view());
  }
  return snapshot;
}

ResultCode DictSnapshotRestore(const DictSnapshot& snapshot) {
  // The REL.DAT read stays the dictionary's: only the files and their numbers in it come back.
  const DictRelationSource source = DictRelationSourceGet();
  (void)DictClear();  // always 0
  DictRelationSourceRestore(source);
  if (ResultCode code = PutAll(snapshot)) {
    (void)DictClear();  // always 0
    DictRelationSourceRestore(source);
    return code;
  }
  // DictClear has zeroed the counters, so they only become non-zero here, when the records they
  // count are in place.
  DictCounters& counters = DictState();
  counters.files = snapshot.files;
  counters.fields = snapshot.fields;
  counters.keys = snapshot.keys;
  counters.keyedUpTo = snapshot.keyedUpTo;
  return rc::kOk;
}

// Defined here so that the header can do with a forward declaration and need not include
// dict_state.h.
struct DictKeep::Source {
  DictRelationSource kept;
};

DictKeep::DictKeep() : snapshot_(DictSnapshotTake()), source_(std::make_unique<Source>(Source{DictRelationSourceGet()})) {}

DictKeep::~DictKeep() {
  (void)DictSnapshotRestore(snapshot_);  // a failure leaves the dictionary empty, never half restored
  // Must follow the restore, which keeps whatever REL.DAT source is current, possibly that of
  // another dictionary loaded meanwhile.
  DictRelationSourceRestore(source_->kept);
}
