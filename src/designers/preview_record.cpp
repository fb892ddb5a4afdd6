// preview_record.cpp - the preview's fields over the main file's current record, and the key
// maps' data-file commands run on that file.
#include "designers/preview_record.h"

#include "data/data_files.h"
#include "data/sql_connection.h"
#include "definitions/dictionary.h"
#include "desktop/error_box.h"
#include "desktop/prompts.h"
#include "forms/forms.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "platform/window.h"
#include "screens/screen_controls.h"
#include "screens/screen_keys.h"
#include "screens/screen_runtime.h"
#include "screens/screen_tables.h"

namespace {

// The "Ok" button's command, as the hook is given it.
constexpr uint16_t kOkCommand = kFormOkId - kCommandFirst;
// The question asked before a delete, "Anular Registro(s)" (message 0025).
constexpr TextRef kDeleteQuestion = "0025"_t;
// The data-file notices (message 0023): item 1 "Clave no encontrada", item 6 "Clave Repetida".
constexpr TextRef kDataNotices = "0023"_t;
constexpr uint16_t kKeyNotFoundItem = 1;
constexpr uint16_t kKeyExistsItem = 6;

// The data-file commands of the key maps: command 3000 + n is the n-th data-file command word.
// Whether each works on what the fields show (a find, an insert) rather than on the file alone.
struct DataCommand {
  TextRef word;
  bool takesFields;
};
constexpr DataCommand kCommands[] = {
    {"NEW"_t, false}, {"TOP"_t, false}, {"PRV"_t, false}, {"RLD"_t, false}, {"NXT"_t, false},
    {"BOT"_t, false}, {"FND"_t, true},  {"INS"_t, true},
};
// "Ok" saves what the fields show.
constexpr DataCommand kOkSave = {"SVE"_t, true};

uint16_t MainFile() {
  const ScreenRecord* screen = ScreenCurrent();
  return screen ? screen->mainFile : 0;
}

// Shows every field bound to a data file as its file's record buffer holds it.
ResultCode ShowRecord() {
  const ScreenRecord* screen = ScreenCurrent();
  for (uint16_t n = 1; screen && n <= screen->fieldCount; ++n) {
    PoolScope scope;
    if (!ScreenField(n).file) continue;
    if (const ResultCode code = ScreenFieldStore(fieldop::kForce, n, ScreenFieldLoad(fieldop::kCurrentFile, n)))
      return code;
  }
  return rc::kOk;
}

// Puts what the main file's field controls show into the record buffer, typed edits included.
ResultCode TakeFields() {
  const ScreenRecord* screen = ScreenCurrent();
  for (uint16_t n = 1; screen && n <= screen->fieldCount; ++n) {
    const WindowHandle control = ScreenFieldControl(n);
    if (!(ScreenField(n).flags & fieldflag::kMainFile) || control == kNoWindow) continue;
    PoolScope scope;
    const std::string text = WinTextGet(control);
    const TextRef typed(text.data(), static_cast<uint16_t>(text.size()));
    if (const ResultCode code = ScreenFieldStore(fieldop::kForce | fieldop::kRecord, n, typed)) return code;
  }
  return rc::kOk;
}

// Selects the main file and makes its first record current (none for an empty file).
ResultCode FirstRecord(uint16_t file) {
  PoolScope scope;
  DataFileEngine& engine = DataFiles();
  if (const ResultCode code = engine.DataFileSelect(DictFileNameOf(file))) return code;
  const ResultCode code = engine.DataFileMove(file, movement::kTop);
  return code == kDataNotFound ? engine.DataFileMove(file, engine.DataFileCommand("NEW"_t)) : code;
}

// A notice of message 0023 told; the screen stays as it is.
int Told(uint16_t item) {
  PoolScope scope;
  (void)MsgBox(StrItem(MsgText(kDataNotices), ',', item), ""_t, 1);
  return 0;
}

// A failure shown; the screen stays as it is.
int Shown(ResultCode code) {
  ErrorBox(code);
  return 0;
}

int Delete(uint16_t file) {
  DataFileEngine& engine = DataFiles();
  {
    PoolScope scope;
    if (!AskYesNo(MsgText(kDeleteQuestion))) return 0;
  }
  if (const ResultCode code = engine.DataFileDelete(file)) return Shown(code);
  // The record after the deleted one, else the one before it, else an empty buffer.
  ResultCode code = engine.DataFileMove(file, movement::kNext);
  if (code == kDataNotFound) code = engine.DataFileMove(file, movement::kPrevious);
  if (code == kDataNotFound) code = engine.DataFileMove(file, engine.DataFileCommand("NEW"_t));
  if (!code) code = ShowRecord();
  return code ? Shown(code) : 0;
}

const DataCommand* CommandOf(uint16_t command) {
  if (command == kOkCommand) return &kOkSave;
  for (const DataCommand& known : kCommands)
    if (DataCommandNumber(known.word) == command) return &known;
  return nullptr;
}

int RunCommand(uint16_t command) {
  const uint16_t file = MainFile();
  if (!file) return kScreenRunPassOn;
  if (command == kDataCommandDelete) return Delete(file);
  const DataCommand* known = CommandOf(command);
  if (!known) return kScreenRunPassOn;
  if (known->takesFields)
    if (const ResultCode code = TakeFields()) return Shown(code);
  DataFileEngine& engine = DataFiles();
  const ResultCode done = engine.DataFileMove(file, engine.DataFileCommand(known->word));
  if (command == kOkCommand) return done ? Shown(done) : kScreenRunPassOn;
  // Past either end the record before stays current, and so do the fields.
  if (done == kDataNotFound && DataCommandMovement(known->word) != kNone) return 0;
  // A key with no record of its own: the fields keep the key as typed, and the user is told.
  if (done == kDataNotFound && known->takesFields) return Told(kKeyNotFoundItem);
  // An insert of a key already there says so, rather than a bare warning.
  if (done == sqlcode::kDuplicateKey) return Told(kKeyExistsItem);
  if (done && done != kDataNotFound) return Shown(done);
  const ResultCode code = ShowRecord();
  return code ? Shown(code) : 0;
}

}  // namespace

bool PreviewHasData() { return DataFiles().DataFileLevel() != 0; }

void PreviewRecordBind(ScreenRunRequest& request) {
  request.dataFiles = true;
  request.values = [started = false](uint16_t n, const ScreenFieldDesc& field) mutable -> TextRef {
    // The fields are filled in order from the first: the main file is positioned once, before.
    if (!started) {
      started = true;
      if (const uint16_t file = MainFile())
        if (const ResultCode code = FirstRecord(file)) return TextRef::Fail(code);
    }
    if (field.file) return ScreenFieldLoad(fieldop::kCurrentFile, n);
    return field.flags & fieldflag::kAssign ? ScreenFieldLoad(fieldop::kAssign, n) : AcumPush(""_t);
  };
  request.command = RunCommand;
}
