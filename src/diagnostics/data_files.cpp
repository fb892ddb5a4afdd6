// data_files.cpp - the data-file layer's entry point and its built-in engine without data files.
#include "diagnostics/data_files.h"

#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// Routes data-file work through one process-wide engine pointer, which starts at a built-in engine
// for a system without data files. There, operations fail with 148 while lookups answer neutral
// values and note no error, so callers need no check for a missing engine. The functions at the
// end turn a three-letter command word into its place in this list and then into a movement. Their
// numbers follow the list's order, so a new word belongs at the end.
constexpr TextRef kCommandWords = "NEW,TOP,PRV,RLD,NXT,BOT,FND,SVE,INS,DEL,LST,NLS,BLS,IMP,MDE,DDE,PRN,TSL"_t;

// 148 with the operation's name as the whole error detail, so that the error text ends with it.
ResultCode Removed(ErrorModule module, TextRef operation) {
  ErrorNote(note::kFirst, module, rc::kFeatureRemoved, 0);
  return static_cast<ResultCode>(ErrorDetail(rc::kFeatureRemoved, operation, false));
}

class NoDataFiles final : public DataFileEngine {
 public:
  ResultCode BufferFldPut(uint16_t, uint16_t, TextRef) override { return Removed(ErrorModule::BufferFld, "BufferFldPut"_t); }
  ResultCode BufferFldPutExp(TextRef, TextRef) override { return Removed(ErrorModule::BufferFld, "BufferFldPutExp"_t); }
  ResultCode BufferKeySet(uint16_t, uint16_t) override { return Removed(ErrorModule::BufferFld, "BufferKeySet"_t); }
  ResultCode DataFileCounter(uint16_t, uint32_t& records) override {
    // Cleared before the failure is reported, so a caller that ignores the code still sees no
    // records.
    records = 0;
    return Removed(ErrorModule::DataFile, "DataFileCounter"_t);
  }
  ResultCode DataFileDelete(uint16_t) override { return Removed(ErrorModule::DataFile, "DataFileDelete"_t); }
  ResultCode DataFileFind(uint16_t, uint16_t, TextRef) override { return Removed(ErrorModule::DataFile, "DataFileFind"_t); }
  ResultCode DataFileInsert(uint16_t) override { return Removed(ErrorModule::DataFile, "DataFileInsert"_t); }
  ResultCode DataFileMove(uint16_t, uint16_t) override { return Removed(ErrorModule::DataFile, "DataFileMove"_t); }
  ResultCode DataFileMoveExt(uint16_t, uint16_t, TextRef) override {
    return Removed(ErrorModule::DataFile, "DataFileMoveExt"_t);
  }
  ResultCode DataFileSelect(TextRef) override { return Removed(ErrorModule::DataFile, "DataFileSelect"_t); }
  ResultCode DataFileRelUpdate(uint16_t, int16_t, int16_t, uint16_t, TextRef) override {
    return Removed(ErrorModule::DataFile, "DataFileRelUpdate"_t);
  }
  TextRef DataFileKeyText(uint16_t, uint16_t, uint16_t) override { return AcumPush(""_t); }
  uint16_t DataFileCurrentKey(uint16_t) override { return 0; }
  uint16_t DataFileByName(TextRef) override { return kNoDataFile; }
  uint16_t DataFileCommand(TextRef) override { return kNone; }
  TextRef DataFileSearchKey(TextRef key) override { return key; }
  uint16_t DataFileCount() override { return 0; }
  uint16_t DataFileStatus(uint16_t) override { return kNone; }
};

NoDataFiles gBuiltinEngine;
DataFileEngine* gEngine = &gBuiltinEngine;

}  // namespace

// These two have bodies in the base class, and the built-in engine inherits them: an empty text
// and type 0, with no error noted.
TextRef DataFileEngine::BufferFldGet(TextRef) { return AcumPush(""_t); }

char DataFileEngine::BufferFldType(TextRef) { return 0; }

DataFileEngine& DataFiles() { return *gEngine; }

// Only the pointer is kept, so the engine must outlive its installation; null brings the built-in
// one back.
void DataFilesInstall(DataFileEngine* engine) { gEngine = engine ? engine : &gBuiltinEngine; }

uint16_t DataCommandNumber(TextRef word) {
  if (word.failed() || word.len == 0) return 0;
  PoolScope scope;
  // The upper-case copy lives only until the scope ends, but the answer is a plain number: "nxt"
  // gives 5, an unlisted word 0.
  return StrItemIndex(kCommandWords, StrCase(word, lettercase::kUpper), ',');
}

uint16_t DataCommandMovement(TextRef word) {
  // The cases are places in kCommandWords: "TOP" is 2, while "RLD" at 4 moves nowhere and gives
  // kNone.
  switch (DataCommandNumber(word)) {
    case 2: return movement::kTop;
    case 3: return movement::kPrevious;
    case 5: return movement::kNext;
    case 6: return movement::kBottom;
    default: return kNone;
  }
}
