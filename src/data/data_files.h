// data_files.h - the data-file layer: records, keys, moves and counters of an application's files.
//
// Screens, expressions and built-in functions reach data files only through the operations below.
// The engine over SQL databases (data/sql) is installed at start-up with DataFilesInstall; until
// then, and in a program that installs none, the built-in engine answers every operation that
// would touch a file with 148 (FEATUREREMOVED), its own name left as the error detail, and every
// query with a neutral value.
// Once a data dictionary is in memory it lends the built-in engine its reading of field references
// (DataFilesDictionaryLend), so that a reference to a file or field the dictionary does not hold
// fails as it does with an engine.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"

// File number meaning "no such file" (DataFileByName).
inline constexpr uint16_t kNoDataFile = 255;

// The status an operation answers when no record is there: a key not found, or a move past either
// end (the first item of message 0023, "Clave no encontrada").
inline constexpr ResultCode kDataNotFound = 2;

// What an engine provides. Operations answer 0, a status below 128 (kDataNotFound) or a code.
class DataFileEngine {
 public:
  virtual ~DataFileEngine() = default;
  // Storing a screen field bound to a data file.
  [[nodiscard]] virtual ResultCode BufferFldPut(uint16_t file, uint16_t field, TextRef text) = 0;
  // Assigning to a field reference ("NAME{FILE}") in an expression.
  [[nodiscard]] virtual ResultCode BufferFldPutExp(TextRef reference, TextRef value) = 0;
  // Sets the record buffer's key `key` from the current search key (before an insert).
  [[nodiscard]] virtual ResultCode BufferKeySet(uint16_t file, uint16_t key) = 0;
  // The file's record count.
  [[nodiscard]] virtual ResultCode DataFileCounter(uint16_t file, uint32_t& records) = 0;
  [[nodiscard]] virtual ResultCode DataFileDelete(uint16_t file) = 0;
  // Finds `keyText` (DataFileSearchKey's form of it) by key number `key`.
  [[nodiscard]] virtual ResultCode DataFileFind(uint16_t file, uint16_t key, TextRef keyText) = 0;
  [[nodiscard]] virtual ResultCode DataFileInsert(uint16_t file) = 0;
  [[nodiscard]] virtual ResultCode DataFileMove(uint16_t file, uint16_t movement) = 0;
  [[nodiscard]] virtual ResultCode DataFileMoveExt(uint16_t file, uint16_t movement, TextRef keyText) = 0;
  [[nodiscard]] virtual ResultCode DataFileSelect(TextRef name) = 0;
  // Updates the files related to `file` (FILEREL); `rest` is the call's further argument text.
  [[nodiscard]] virtual ResultCode DataFileRelUpdate(uint16_t file, int16_t a, int16_t b, uint16_t mode, TextRef rest) = 0;
  // Queries. The key text of the current record (from `field` of the key on, 0: all of it) is a
  // new accumulator.
  virtual TextRef DataFileKeyText(uint16_t file, uint16_t key, uint16_t field) = 0;
  virtual uint16_t DataFileCurrentKey(uint16_t file) = 0;
  virtual uint16_t DataFileByName(TextRef name) = 0;
  virtual uint16_t DataFileCommand(TextRef command) = 0;
  virtual TextRef DataFileSearchKey(TextRef key) = 0;
  // The number of open data files: file numbers 1..count name them.
  virtual uint16_t DataFileCount() = 0;
  // The file's error status; 0xFFFF when the engine keeps none.
  virtual uint16_t DataFileStatus(uint16_t file) = 0;
  // The engine's level (its version, shown by the about box); 0 for an engine without data files.
  virtual uint16_t DataFileLevel() { return 0; }
  // Reading a field reference ("NAME{FILE}") in an expression: the field's held text in the record
  // buffer as a new accumulator (the empty text without data files).
  virtual TextRef BufferFldGet(TextRef reference);
  // The type letter of the referenced field; 0 when the engine knows none.
  virtual char BufferFldType(TextRef reference);
  // The file of a reference ("NAME{FILE}", "{FILE}"): by name, by number, or the current file
  // (_CURFIL) when the braces are empty. 0 with its number, or 161 (no open file has it) noted.
  [[nodiscard]] virtual ResultCode BufferFldFile(TextRef reference, uint16_t& file);
};

// The dictionary's reading of a field reference: 0 with the number of the file it names, or the
// failure noted (161 for a file the dictionary does not hold, 147 for a field its file lacks).
using DictReferenceReader = ResultCode (*)(TextRef reference, uint16_t& file);

// The built-in engine: an application without data files. Operations answer 148 with their name as
// the error detail; queries answer neutral values (no file, no key, no movement).
class NoDataFiles : public DataFileEngine {
 public:
  [[nodiscard]] ResultCode BufferFldPut(uint16_t file, uint16_t field, TextRef text) override;
  [[nodiscard]] ResultCode BufferFldPutExp(TextRef reference, TextRef value) override;
  [[nodiscard]] ResultCode BufferKeySet(uint16_t file, uint16_t key) override;
  [[nodiscard]] ResultCode DataFileCounter(uint16_t file, uint32_t& records) override;
  [[nodiscard]] ResultCode DataFileDelete(uint16_t file) override;
  [[nodiscard]] ResultCode DataFileFind(uint16_t file, uint16_t key, TextRef keyText) override;
  [[nodiscard]] ResultCode DataFileInsert(uint16_t file) override;
  [[nodiscard]] ResultCode DataFileMove(uint16_t file, uint16_t movement) override;
  [[nodiscard]] ResultCode DataFileMoveExt(uint16_t file, uint16_t movement, TextRef keyText) override;
  [[nodiscard]] ResultCode DataFileSelect(TextRef name) override;
  [[nodiscard]] ResultCode DataFileRelUpdate(uint16_t file, int16_t a, int16_t b, uint16_t mode, TextRef rest) override;
  TextRef DataFileKeyText(uint16_t file, uint16_t key, uint16_t field) override;
  uint16_t DataFileCurrentKey(uint16_t file) override;
  uint16_t DataFileByName(TextRef name) override;
  uint16_t DataFileCommand(TextRef command) override;
  TextRef DataFileSearchKey(TextRef key) override;
  uint16_t DataFileCount() override;
  uint16_t DataFileStatus(uint16_t file) override;
  // With a dictionary lent: what it does not hold fails (161, 147); a field it holds reads as the
  // empty text and a file alone as its dictionary number. Without one: the empty text, and 161.
  TextRef BufferFldGet(TextRef reference) override;
  [[nodiscard]] ResultCode BufferFldFile(TextRef reference, uint16_t& file) override;
};

// The dictionary lends the built-in engine its reading of references (null takes it back).
void DataFilesDictionaryLend(DictReferenceReader reader);

// The engine in use: the one installed, else the built-in one without data files.
DataFileEngine& DataFiles();
// Installs a host's engine (not owned); null restores the built-in one.
void DataFilesInstall(DataFileEngine* engine);

// Numbers (1-based) of the data-file command words "NEW,TOP,PRV,RLD,NXT,BOT,FND,SVE,INS,DEL,LST,
// NLS,BLS,IMP,MDE,DDE,PRN,TSL"; 0 for another word. Compared without case.
uint16_t DataCommandNumber(TextRef word);
inline constexpr uint16_t kDataCommandDelete = 10;

// Movement codes, as the named constants .top, .next, .previous and .bottom hold them.
namespace movement {
inline constexpr uint16_t kTop = 36;
inline constexpr uint16_t kNext = 16;
inline constexpr uint16_t kPrevious = 20;
inline constexpr uint16_t kBottom = 32;
}  // namespace movement

// The movement of a command word: TOP, NXT, PRV and BOT; 0xFFFF for any other word.
uint16_t DataCommandMovement(TextRef word);
