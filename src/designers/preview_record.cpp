// preview_record.cpp - the preview's fields over the main file's current record, and the key
// maps' data-file commands run on that file.
#include "designers/preview_record.h"

#include <string>
#include <vector>

#include "definitions/dictionary.h"
#include "diagnostics/data_files.h"
#include "files/error_box.h"
#include "files/prompts.h"
#include "files/sql_connection.h"
#include "format/field_value.h"
#include "forms/forms.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/runtime_windows.h"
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
// The data-file notices (message 0023): item 1 "Clave no encontrada", item 6 "Clave Repetida",
// item 8 "Datos Cambiados. Confirmar" (the question before a changed record is left).
constexpr TextRef kDataNotices = "0023"_t;
constexpr uint16_t kKeyNotFoundItem = 1;
constexpr uint16_t kKeyExistsItem = 6;
constexpr uint16_t kChangedItem = 8;

// The data-file commands of the key maps: command 3000 + n is the n-th data-file command word.
// Whether each works on what the fields show (a find, an insert) rather than on the file alone,
// and whether it writes them (then every field's check must pass first).
struct DataCommand {
  TextRef word;
  bool takesFields;
  bool writes;
};
constexpr DataCommand kCommands[] = {
    {"NEW"_t, false, false}, {"TOP"_t, false, false}, {"PRV"_t, false, false}, {"RLD"_t, false, false},
    {"NXT"_t, false, false}, {"BOT"_t, false, false}, {"FND"_t, true, false},  {"INS"_t, true, true},
};
// "Ok" (and "yes" to the question before leaving a changed record) saves what the fields show.
constexpr TextRef kSaveWord = "SVE"_t;

// What the main file's field controls showed when the record was shown (or last saved): the
// fields differ from the record when the controls no longer show it. One preview runs at a time.
std::vector<std::string> gShownTexts;

uint16_t MainFile() {
  const ScreenRecord* screen = ScreenCurrent();
  return screen ? screen->mainFile : 0;
}

// The texts the main file's field controls show, in field order.
std::vector<std::string> MainFieldTexts() {
  std::vector<std::string> texts;
  const ScreenRecord* screen = ScreenCurrent();
  for (uint16_t n = 1; screen && n <= screen->fieldCount; ++n) {
    const WindowHandle control = ScreenFieldControl(n);
    if ((ScreenField(n).flags & fieldflag::kMainFile) && control != kNoWindow) texts.push_back(WinTextGet(control));
  }
  return texts;
}

// What the fields show now is the record as shown.
void RememberShown() { gShownTexts = MainFieldTexts(); }

bool FieldsChanged() { return MainFieldTexts() != gShownTexts; }

// Shows every field bound to a data file as its file's record buffer holds it.
ResultCode ShowRecord() {
  const ScreenRecord* screen = ScreenCurrent();
  for (uint16_t n = 1; screen && n <= screen->fieldCount; ++n) {
    PoolScope scope;
    if (!ScreenField(n).file) continue;
    if (const ResultCode code = ScreenFieldStore(fieldop::kForce, n, ScreenFieldLoad(fieldop::kCurrentFile, n)))
      return code;
  }
  RememberShown();
  return rc::kOk;
}

// Puts what the main file's field controls show into the record buffer, typed edits included, read
// as typing them is read. A typed text the field cannot hold (no date in a date field) stays as
// typed, for the fields' check to refuse.
ResultCode TakeFields() {
  const ScreenRecord* screen = ScreenCurrent();
  for (uint16_t n = 1; screen && n <= screen->fieldCount; ++n) {
    const WindowHandle control = ScreenFieldControl(n);
    const ScreenFieldDesc field = ScreenField(n);
    if (!(field.flags & fieldflag::kMainFile) || control == kNoWindow) continue;
    PoolScope scope;
    const TextRef typed = WinGetText(control, field.inputLength);
    if (typed.failed()) return typed.code();
    if (!FieldTypedValid(field.type, typed)) continue;
    if (const ResultCode code = ScreenFieldStore(fieldop::kForce | fieldop::kRecord, n, FieldStore(field.type, typed, field.size)))
      return code;
  }
  return rc::kOk;
}

// Every field's check (its alarm; a date field showing no date), in field order, before the fields
// are written: the first that fails shows its message and takes the focus. True when all pass.
bool FieldsPass() {
  const ScreenRecord* screen = ScreenCurrent();
  for (uint16_t n = 1; screen && n <= screen->fieldCount; ++n) {
    const ResultCode code = ScreenFieldCheck(n);
    if (!code) continue;
    ErrorBox(code);
    // Made current before it takes the focus, so that the field left is not checked on the way.
    if (ScreenWindowRec* window = ScreenWindowCurrent()) window->currentField = n;
    (void)IntVarSet(sysvar::kCurEdFld, static_cast<int16_t>(n));
    (void)ScreenFocusField(static_cast<uint16_t>(n + kFieldIdOffset));
    return false;
  }
  return true;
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
  for (const DataCommand& known : kCommands)
    if (DataCommandNumber(known.word) == command) return &known;
  return nullptr;
}

// Saves what the fields show into the main file's record once every field's check passes. True
// when it was saved; a failure is shown.
bool SaveFields(uint16_t file) {
  ResultCode code = TakeFields();
  if (!code && !FieldsPass()) return false;
  if (!code) {
    PoolScope scope;
    DataFileEngine& engine = DataFiles();
    code = engine.DataFileMove(file, engine.DataFileCommand(kSaveWord));
  }
  if (code) {
    ErrorBox(code);
    return false;
  }
  RememberShown();
  return true;
}

// Leaving a record whose fields were changed asks whether to save it: yes saves it (its fields
// checked first; one that fails keeps the screen), no drops the changes, cancel stays.
bool Leave() {
  const uint16_t file = MainFile();
  if (!file || !FieldsChanged()) return true;
  YesNoCancel answer;
  {
    PoolScope scope;
    answer = AskYesNoCancel(StrItem(MsgText(kDataNotices), ',', kChangedItem));
  }
  if (answer == YesNoCancel::Yes) return SaveFields(file);
  if (answer == YesNoCancel::Cancel) return false;
  RememberShown();
  return true;
}

int RunCommand(uint16_t command) {
  const uint16_t file = MainFile();
  if (!file) return kScreenRunPassOn;
  if (command == kDataCommandDelete) return Delete(file);
  if (command == kOkCommand) return SaveFields(file) ? kScreenRunPassOn : 0;
  const DataCommand* known = CommandOf(command);
  if (!known) return kScreenRunPassOn;
  if (known->takesFields) {
    if (const ResultCode code = TakeFields()) return Shown(code);
    if (known->writes && !FieldsPass()) return 0;
  }
  DataFileEngine& engine = DataFiles();
  const ResultCode done = engine.DataFileMove(file, engine.DataFileCommand(known->word));
  // Past either end the record before stays current, and so do the fields.
  if (done == kDataNotFound && DataCommandMovement(known->word) != kNone) return 0;
  // A key with no record of its own: the fields keep the key as typed (a key looked for, not a
  // change to the record), and the user is told.
  if (done == kDataNotFound && known->takesFields) {
    RememberShown();
    return Told(kKeyNotFoundItem);
  }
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
  request.shown = RememberShown;
  request.leave = Leave;
}
