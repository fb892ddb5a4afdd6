// data_files.cpp - the data-file layer's entry point and its built-in engine without data files.
#include "data/data_files.h"

#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// Decides who answers data-file requests, and answers them itself when no engine is installed.
// Callers reach the current engine through DataFiles(), which follows gEngine; that starts at
// gBuiltinEngine and goes back there when null is installed. The built-in engine refuses
// operations through Removed, while field references go to the lent dictionary reader or, in
// BufferFldFile without one, to the base class's parsing. Command words become numbers by their
// position in the list below, so its order must stay: DataCommandMovement and kDataCommandDelete
// depend on it.
constexpr TextRef kCommandWords = "NEW,TOP,PRV,RLD,NXT,BOT,FND,SVE,INS,DEL,LST,NLS,BLS,IMP,MDE,DDE,PRN,TSL"_t;

// 148 with the operation's name as the whole error detail, so that the error text ends with it.
ResultCode Removed(ErrorModule module, TextRef operation) {
  ErrorNote(note::kFirst, module, rc::kFeatureRemoved, 0);
  return static_cast<ResultCode>(ErrorDetail(rc::kFeatureRemoved, operation, false));
}

NoDataFiles gBuiltinEngine;
// Must not become null, since DataFiles() dereferences it unchecked.
DataFileEngine* gEngine = &gBuiltinEngine;
DictReferenceReader gDictionary = nullptr;

// 161 noted under BufferFld, the reference as the detail.
ResultCode NoSuchFile(TextRef reference) {
  ErrorNote(note::kFirst, ErrorModule::BufferFld, rc::kFileOutBound, 0);
  PoolScope scope;
  return static_cast<ResultCode>(ErrorDetail(rc::kFileOutBound, StrConcat(reference, ": no such data file"_t), false));
}

}  // namespace

ResultCode NoDataFiles::BufferFldPut(uint16_t, uint16_t, TextRef) { return Removed(ErrorModule::BufferFld, "BufferFldPut"_t); }
ResultCode NoDataFiles::BufferFldPutExp(TextRef, TextRef) { return Removed(ErrorModule::BufferFld, "BufferFldPutExp"_t); }
ResultCode NoDataFiles::BufferKeySet(uint16_t, uint16_t) { return Removed(ErrorModule::BufferFld, "BufferKeySet"_t); }
ResultCode NoDataFiles::DataFileCounter(uint16_t, uint32_t& records) {
  // Set before failing, so that a caller who reads the count anyway finds a defined value.
  records = 0;
  return Removed(ErrorModule::DataFile, "DataFileCounter"_t);
}
ResultCode NoDataFiles::DataFileDelete(uint16_t) { return Removed(ErrorModule::DataFile, "DataFileDelete"_t); }
ResultCode NoDataFiles::DataFileFind(uint16_t, uint16_t, TextRef) { return Removed(ErrorModule::DataFile, "DataFileFind"_t); }
ResultCode NoDataFiles::DataFileInsert(uint16_t) { return Removed(ErrorModule::DataFile, "DataFileInsert"_t); }
ResultCode NoDataFiles::DataFileMove(uint16_t, uint16_t) { return Removed(ErrorModule::DataFile, "DataFileMove"_t); }
ResultCode NoDataFiles::DataFileMoveExt(uint16_t, uint16_t, TextRef) {
  return Removed(ErrorModule::DataFile, "DataFileMoveExt"_t);
}
ResultCode NoDataFiles::DataFileSelect(TextRef) { return Removed(ErrorModule::DataFile, "DataFileSelect"_t); }
ResultCode NoDataFiles::DataFileRelUpdate(uint16_t, int16_t, int16_t, uint16_t, TextRef) {
  return Removed(ErrorModule::DataFile, "DataFileRelUpdate"_t);
}
// Pushed because the interface promises the key text as a new accumulator, even when it is empty.
TextRef NoDataFiles::DataFileKeyText(uint16_t, uint16_t, uint16_t) { return AcumPush(""_t); }
uint16_t NoDataFiles::DataFileCurrentKey(uint16_t) { return 0; }
uint16_t NoDataFiles::DataFileByName(TextRef) { return kNoDataFile; }
uint16_t NoDataFiles::DataFileCommand(TextRef) { return kNone; }
TextRef NoDataFiles::DataFileSearchKey(TextRef key) { return key; }
uint16_t NoDataFiles::DataFileCount() { return 0; }
uint16_t NoDataFiles::DataFileStatus(uint16_t) { return kNone; }

TextRef NoDataFiles::BufferFldGet(TextRef reference) {
  uint16_t file = 0;
  // The file number is dropped here; the reader is called only to learn whether the reference
  // fails.
  if (gDictionary)
    if (const ResultCode failed = gDictionary(reference, file)) return TextRef::Fail(failed);
  return AcumPush(""_t);
}

ResultCode NoDataFiles::BufferFldFile(TextRef reference, uint16_t& file) {
  // The qualified call runs the base version. DataFileCount() is 0 in this engine, so there a
  // reference that has not already failed ends in 161.
  return gDictionary ? gDictionary(reference, file) : DataFileEngine::BufferFldFile(reference, file);
}

TextRef DataFileEngine::BufferFldGet(TextRef) { return AcumPush(""_t); }

char DataFileEngine::BufferFldType(TextRef) { return 0; }

// Names and the upper limit come from the virtual DataFileByName and DataFileCount, so an engine
// that inherits this parsing is asked for its own files.
ResultCode DataFileEngine::BufferFldFile(TextRef reference, uint16_t& file) {
  file = 0;
  if (reference.failed()) return reference.code();
  const uint16_t open = StrFindChar(reference, 0, '{', true);
  if (open == kNone || reference.len < 2 || reference[reference.len - 1] != '}') return NoSuchFile(reference);
  // With '}' as the last character, open is at most len - 2, so the length cannot drop below zero:
  // "CLI{12}" has len 7 and open 3, which leaves the two characters "12".
  const TextRef part(reference.ptr + open + 1, static_cast<uint16_t>(reference.len - open - 2));
  uint32_t number = 0;
  if (part.len == 0) {
    number = static_cast<uint16_t>(IntVarGet(sysvar::kCurFil));
  } else if (static_cast<unsigned char>(part[0]) > 0x40) {
    number = DataFileByName(part);
  } else {
    // The bound on number ends the loop before uint32_t can overflow: 65535 can grow once more, to
    // 655359 at most, which the range check refuses. Reading stops at the first non-digit, so
    // "12x" counts as 12.
    for (uint16_t i = 0; i < part.len && part[i] >= '0' && part[i] <= '9' && number <= 0xFFFF; ++i) number = number * 10 + (part[i] - '0');
  }
  if (number < 1 || number > DataFileCount()) return NoSuchFile(reference);
  file = static_cast<uint16_t>(number);
  return 0;
}

void DataFilesDictionaryLend(DictReferenceReader reader) { gDictionary = reader; }

DataFileEngine& DataFiles() { return *gEngine; }

// Only the pointer is stored, so an engine must be replaced here before it is destroyed.
void DataFilesInstall(DataFileEngine* engine) { gEngine = engine ? engine : &gBuiltinEngine; }

uint16_t DataCommandNumber(TextRef word) {
  if (word.failed() || word.len == 0) return 0;
  PoolScope scope;
  // The item number is the command number: "nxt" becomes "NXT", item 5, which DataCommandMovement
  // turns into kNext (16).
  return StrItemIndex(kCommandWords, StrCase(word, lettercase::kUpper), ',');
}

uint16_t DataCommandMovement(TextRef word) {
  switch (DataCommandNumber(word)) {
    case 2: return movement::kTop;
    case 3: return movement::kPrevious;
    case 5: return movement::kNext;
    case 6: return movement::kBottom;
    default: return kNone;
  }
}
