// record_commands.cpp - a screen's record commands run on its main file through the data-file engine.
#include "runner/record_commands.h"

#include "definitions/dictionary.h"
#include "data/data_files.h"
#include "data/sql_connection.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

constexpr TextRef kNew = "NEW"_t;
constexpr TextRef kSave = "SVE"_t;
constexpr TextRef kInsert = "INS"_t;
constexpr TextRef kReload = "RLD"_t;
constexpr TextRef kFind = "FND"_t;
// The commands that take the fields, and every command this runs, by word.
constexpr TextRef kTakeFields[] = {kFind, kSave, kInsert};
constexpr TextRef kCommands[] = {kNew, "TOP"_t, "PRV"_t, kReload, "NXT"_t, "BOT"_t, kFind, kSave, kInsert};

bool Is(uint16_t command, TextRef word) { return DataCommandNumber(word) == command; }

bool Known(uint16_t command) {
  for (const TextRef word : kCommands)
    if (Is(command, word)) return true;
  return command == kDataCommandDelete;
}

ResultCode Blank(uint16_t file) {
  DataFileEngine& engine = DataFiles();
  return engine.DataFileMove(file, engine.DataFileCommand(kNew));
}

RecordResult Failed(ResultCode code) { return {RecordAnswer::kFailed, code}; }

// Record changed or gone since it was read: read again (a blank buffer when it went).
RecordResult Changed(uint16_t file) {
  DataFileEngine& engine = DataFiles();
  ResultCode code = engine.DataFileMove(file, engine.DataFileCommand(kReload));
  // Gone altogether: a blank buffer.
  if (code == kDataNotFound || code == sqlcode::kChangedByAnother) code = Blank(file);
  return code ? Failed(code) : RecordResult{RecordAnswer::kChanged, sqlcode::kChangedByAnother};
}

RecordResult Delete(uint16_t file) {
  DataFileEngine& engine = DataFiles();
  if (const ResultCode code = engine.DataFileDelete(file))
    return code == sqlcode::kChangedByAnother ? Changed(file) : Failed(code);
  // The record after the deleted one, else the one before it, else a blank buffer.
  ResultCode code = engine.DataFileMove(file, movement::kNext);
  if (code == kDataNotFound) code = engine.DataFileMove(file, movement::kPrevious);
  // Gone altogether: a blank buffer.
  if (code == kDataNotFound || code == sqlcode::kChangedByAnother) code = Blank(file);
  return code ? Failed(code) : RecordResult{RecordAnswer::kShow, 0};
}

}  // namespace

uint16_t RecordNoticeItem(RecordAnswer answer) {
  switch (answer) {
    case RecordAnswer::kKeyNotFound: return kRecordNoticeKeyNotFound;
    case RecordAnswer::kKeyExists: return kRecordNoticeKeyExists;
    case RecordAnswer::kChanged: return kRecordNoticeChanged;
    default: return 0;
  }
}

bool RecordCommandTakesFields(uint16_t command) {
  for (const TextRef word : kTakeFields)
    if (Is(command, word)) return true;
  return false;
}

RecordResult RecordCommandRun(uint16_t file, uint16_t command) {
  if (!Known(command)) return {};
  if (command == kDataCommandDelete) return Delete(file);
  DataFileEngine& engine = DataFiles();
  PoolScope scope;
  TextRef word = ""_t;
  for (const TextRef known : kCommands)
    if (Is(command, known)) word = known;
  const ResultCode done = engine.DataFileMove(file, engine.DataFileCommand(word));
  if (!done) return {RecordAnswer::kShow, 0};
  // Past either end the record before stays current, and so do the fields.
  if (done == kDataNotFound && DataCommandMovement(word) != 0xFFFF) return {RecordAnswer::kStay, done};
  // A key with no record of its own: the fields keep the key as typed.
  if (done == kDataNotFound && Is(command, kFind)) return {RecordAnswer::kKeyNotFound, done};
  // A save without a current record to save over.
  if (done == kDataNotFound && Is(command, kSave)) return Failed(done);
  if (done == kDataNotFound) return {RecordAnswer::kShow, 0};
  if (done == sqlcode::kDuplicateKey) return {RecordAnswer::kKeyExists, done};
  if (done == sqlcode::kChangedByAnother) return Changed(file);
  return Failed(done);
}

RecordResult RecordSaveOrInsert(uint16_t file) {
  const RecordResult saved = RecordCommandRun(file, DataCommandNumber(kSave));
  // No current record to save over: the fields are a new record.
  if (saved.answer == RecordAnswer::kFailed && saved.code == kDataNotFound)
    return RecordCommandRun(file, DataCommandNumber(kInsert));
  return saved;
}

ResultCode RecordFirst(uint16_t file) {
  PoolScope scope;
  DataFileEngine& engine = DataFiles();
  if (const ResultCode code = engine.DataFileSelect(DictFileNameOf(file))) return code;
  const ResultCode code = engine.DataFileMove(file, movement::kTop);
  return code == kDataNotFound ? Blank(file) : code;
}
