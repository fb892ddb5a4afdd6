// dictionary_fuzz.cpp - loading a data dictionary from hostile files, saving and reloading it.
//
// Input: the length of ABDICC.DAT (16 bits), its bytes, the length of ABREL.DAT (16 bits), its
// bytes, then XYDICC.DAT (an application that an include line of the first can load). The
// dictionary is loaded, every file and field is read back, and a dictionary that saves is reloaded
// from the saved file: its files and fields must come back with the same lengths and types.
#include <cstdio>
#include <string>
#include <vector>

#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

namespace {

// Lengths and types of every field, file by file, with each file's field count.
std::vector<uint32_t> Shape() {
  std::vector<uint32_t> shape;
  for (uint16_t file = 1; file <= DictFileCount(); ++file) {
    const uint16_t fields = DictFieldCount(file);
    shape.push_back(fields);
    for (uint16_t field = 1; field <= fields; ++field) {
      DictFieldRec record;
      FuzzCheck(DictFieldRecord(file, field, record), "a counted field has no record");
      shape.push_back(uint32_t{record.length} << 8 | static_cast<uint8_t>(record.type));
    }
  }
  return shape;
}

// Reads every name, folder, relation text, data-file name and key back.
void ReadEverything() {
  PoolScope scope;
  for (uint16_t file = 0; file <= DictFileCount() + 1; ++file) {
    DictFileNameOf(file);
    DictFileFolder(file);
    DictRelationText(file);
    DataFileName(file, 1);
    DataFileName(file, 2);
    for (uint16_t field = 0; field <= DictFieldCount(file) + 1; ++field) DictFieldName(file, field);
  }
  for (uint16_t key = 0; key <= DictKeyCount(); ++key) {
    DictKeyRec record;
    uint32_t segments = 0;
    DictKeyRecord(key, record, segments);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const std::string main = input.Take(input.Word());
  const std::string relations = input.Take(input.Word());
  const std::string included = input.Rest();

  FuzzRuntime runtime;
  FuzzWriteFile("ABDICC.DAT", main);
  FuzzWriteFile("ABREL.DAT", relations);
  FuzzWriteFile("XYDICC.DAT", included);
  (void)DictClear();  // its counters live beside the kernel, which starts afresh for every input
  if (DictLoad("."_t, "AB"_t, ""_t) != 0) return 0;
  ReadEverything();
  const std::vector<uint32_t> loaded = Shape();
  if (DictSave("RTDICC.DAT"_t) != 0) return 0;
  (void)DictClear();
  const ResultCode reloaded = DictLoad("."_t, "RT"_t, ""_t);
  if (reloaded != 0) {
    const TextRef detail = EnvGet(env::kMessageGroup, env::kErrorDetail);
    std::fprintf(stderr, "reload: code %u, %.*s\n", reloaded, detail.len, detail.ptr);
  }
  FuzzCheck(reloaded == 0, "a saved dictionary does not load");
  FuzzCheck(Shape() == loaded, "a saved dictionary loads with other files or fields");
  return 0;
}
