// screen_record.cpp - the screen's fields over the main file's current record, and the key maps'
// data-file commands run on that file.
#include "forms/screen_record.h"

#include <memory>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "desktop/error_box.h"
#include "desktop/prompts.h"
#include "format/field_value.h"
#include "forms/forms.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/window.h"
#include "runner/record_commands.h"
#include "screens/screen_controls.h"
#include "screens/screen_keys.h"
#include "screens/screen_runtime.h"
#include "screens/screen_tables.h"

// Named, not anonymous: the library's files are compiled in batches, and form_window.cpp has an
// "Ok" command of its own.
namespace screen_record {

// The "Ok" button's command, as the hook is given it.
constexpr uint16_t kOkCommand = kFormOkId - kCommandFirst;
// The question asked before a delete, "Anular Registro(s)" (message 0025).
constexpr TextRef kDeleteQuestion = "0025"_t;
// The data-file notices (message 0023); item 8, "Datos Cambiados. Confirmar", is the question
// before a changed record is left.
constexpr TextRef kDataNotices = "0023"_t;
constexpr uint16_t kChangedItem = 8;
constexpr TextRef kSaveWord = "SVE"_t;

// One running screen's binding: its rules, and what its main file's fields showed when its
// record was last shown.
struct Binding {
  ScreenRecordRules rules;
  std::vector<std::string> shown;
};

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
    // A number goes as typed, every decimal kept, so that one its field cannot hold is refused
    // rather than rounded; other values as typing them stores them (a date as YYYYMMDD).
    const TextRef value = FieldLetterNumeric(field.type) ? typed : FieldStore(field.type, typed, field.size);
    if (const ResultCode code = ScreenFieldStore(fieldop::kForce | fieldop::kRecord, n, value)) return code;
  }
  return rc::kOk;
}

// The texts the main file's field controls show now.
std::vector<std::string> MainFieldTexts() {
  std::vector<std::string> texts;
  const ScreenRecord* screen = ScreenCurrent();
  for (uint16_t n = 1; screen && n <= screen->fieldCount; ++n) {
    const WindowHandle control = ScreenFieldControl(n);
    if ((ScreenField(n).flags & fieldflag::kMainFile) && control != kNoWindow) texts.push_back(WinTextGet(control));
  }
  return texts;
}

// A failure shown; the screen stays as it is.
int Shown(ResultCode code) {
  ErrorBox(code);
  return 0;
}

// Every field's check (its alarm; a date field showing no date), in field order, before the fields
// are written: the first that fails is shown and its field takes the focus. False when one failed.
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

// A notice of message 0023 told.
void Tell(uint16_t item) {
  PoolScope scope;
  (void)MsgBox(StrItem(MsgText(kDataNotices), ',', item), ""_t, 1);
}

// The screen after a command: the record shown, a notice told, a failure shown.
int Answered(const RecordResult& result) {
  switch (result.answer) {
    case RecordAnswer::kNotRecord: return kScreenRunPassOn;
    case RecordAnswer::kStay: return 0;
    case RecordAnswer::kFailed: return Shown(result.code);
    case RecordAnswer::kKeyNotFound:
    case RecordAnswer::kKeyExists: Tell(RecordNoticeItem(result.answer)); return 0;
    case RecordAnswer::kChanged: Tell(RecordNoticeItem(result.answer)); break;
    case RecordAnswer::kShow: break;
  }
  const ResultCode code = ShowRecord();
  return code ? Shown(code) : 0;
}

int RunCommand(uint16_t command, Binding& binding) {
  const uint16_t file = MainFile();
  if (!file) return kScreenRunPassOn;
  const bool ok = command == kOkCommand;
  const uint16_t dataCommand = ok ? DataCommandNumber(kSaveWord) : command;
  if (dataCommand == kDataCommandDelete) {
    PoolScope scope;
    if (!AskYesNo(MsgText(kDeleteQuestion))) return 0;
  }
  const bool takesFields = RecordCommandTakesFields(dataCommand);
  if (takesFields) {
    if (const ResultCode code = TakeFields()) return Shown(code);
    if (dataCommand != DataCommandNumber("FND"_t) && !FieldsPass()) return 0;
  }
  const RecordResult result = ok && binding.rules.okInserts ? RecordSaveOrInsert(file) : RecordCommandRun(file, dataCommand);
  // Saved by "Ok": the form closes as "Ok" closes it, with nothing left to ask about.
  if (ok && result.answer == RecordAnswer::kShow) {
    binding.shown = MainFieldTexts();
    return kScreenRunPassOn;
  }
  const int answer = Answered(result);
  // A key looked for and not found is no change to the record: the fields keep it as typed.
  if (result.answer == RecordAnswer::kShow || result.answer == RecordAnswer::kChanged ||
      (result.answer == RecordAnswer::kKeyNotFound && takesFields))
    binding.shown = MainFieldTexts();
  return answer;
}

// Saves what the fields show, as "Ok" does, once every field's check passes. True when saved; a
// failure is shown.
bool SaveFields(uint16_t file, Binding& binding) {
  if (const ResultCode code = TakeFields()) {
    ErrorBox(code);
    return false;
  }
  if (!FieldsPass()) return false;
  const RecordResult result =
      binding.rules.okInserts ? RecordSaveOrInsert(file) : RecordCommandRun(file, DataCommandNumber(kSaveWord));
  if (result.answer != RecordAnswer::kShow) {
    (void)Answered(result);
    return false;
  }
  binding.shown = MainFieldTexts();
  return true;
}

// Esc or the close button: true to close. A record whose fields were changed asks first: yes
// saves it (its fields checked first; one that fails keeps the screen), no drops the changes,
// cancel stays.
bool Leave(Binding& binding) {
  const uint16_t file = MainFile();
  if (!binding.rules.askBeforeLosing || !file || MainFieldTexts() == binding.shown) return true;
  YesNoCancel answer;
  {
    PoolScope scope;
    answer = AskYesNoCancel(StrItem(MsgText(kDataNotices), ',', kChangedItem));
  }
  if (answer == YesNoCancel::Cancel) return false;
  if (answer == YesNoCancel::Yes) return SaveFields(file, binding);
  binding.shown = MainFieldTexts();
  return true;
}

}  // namespace screen_record

void ScreenRecordBind(ScreenRunRequest& request, ScreenRecordRules rules) {
  request.dataFiles = true;
  request.values = [started = false](uint16_t n, const ScreenFieldDesc& field) mutable -> TextRef {
    // The fields are filled in order from the first: the main file is positioned once, before.
    if (!started) {
      started = true;
      if (const uint16_t file = screen_record::MainFile())
        if (const ResultCode code = RecordFirst(file)) return TextRef::Fail(code);
    }
    if (field.file) return ScreenFieldLoad(fieldop::kCurrentFile, n);
    return field.flags & fieldflag::kAssign ? ScreenFieldLoad(fieldop::kAssign, n) : AcumPush(""_t);
  };
  const auto binding = std::make_shared<screen_record::Binding>(screen_record::Binding{rules, {}});
  request.command = [binding](uint16_t command) { return screen_record::RunCommand(command, *binding); };
  request.opened = [binding] { binding->shown = screen_record::MainFieldTexts(); };
  request.leave = [binding] { return screen_record::Leave(*binding); };
}
