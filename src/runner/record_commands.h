// record_commands.h - the data-file commands of a screen on its main file, and what the screen
// does after each: show the record reached, stay as it is, or tell the user.
//
// Commands are numbered as DataCommandNumber numbers their words: NEW a blank record, TOP, PRV, NXT
// and BOT moves in key order (Page Up and Page Down are PRV and NXT), RLD the record read again,
// FND the key the fields hold found, SVE the fields saved over the record, INS the fields inserted
// as a new record, DEL (after the screen's question) the record deleted. The fields are put into
// the record buffer by the screen before a command that takes them (RecordCommandTakesFields).
#pragma once

#include <cstdint>

#include "kernel/result_codes.h"

// What the screen does after a command.
enum class RecordAnswer : uint8_t {
  kShow,         // the record reached or written: its fields shown
  kStay,         // past either end: the record and fields stay as they were
  kKeyNotFound,  // a find without a record: the fields keep the typed key; told (0023 item 1)
  kKeyExists,    // an insert of a key already there: told (0023 item 6)
  kChanged,      // changed or deleted by another since it was read: told (0023 item 7), the record
                 // read again and shown (nothing was written)
  kFailed,       // the failure (code) shown; the fields stay as they were
  kNotRecord,    // not a data-file command: the screen handles it as it would without data
};

struct RecordResult {
  RecordAnswer answer = RecordAnswer::kNotRecord;
  ResultCode code = 0;
};

// The items of message 0023 the answers tell.
inline constexpr uint16_t kRecordNoticeKeyNotFound = 1;
inline constexpr uint16_t kRecordNoticeKeyExists = 6;
inline constexpr uint16_t kRecordNoticeChanged = 7;
// The item of message 0023 an answer tells; 0 for none.
uint16_t RecordNoticeItem(RecordAnswer answer);

// Whether the command works on what the fields show (FND, SVE, INS), so they go into the record
// buffer first.
[[nodiscard]] bool RecordCommandTakesFields(uint16_t command);

// Runs the command on the file. DEL is run without a question: the screen asks before.
RecordResult RecordCommandRun(uint16_t file, uint16_t command);
// Ok and F10 on a screen that writes: the fields saved over the current record, or inserted as a
// new one when the buffer has no current record (after NEW or on an empty file).
RecordResult RecordSaveOrInsert(uint16_t file);
// Selects the file (by its dictionary name) and makes its first record current; a blank buffer
// for an empty file. 0 or the failure.
[[nodiscard]] ResultCode RecordFirst(uint16_t file);
