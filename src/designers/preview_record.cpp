// preview_record.cpp - the preview's fields over the main file's current record, and the key
// maps' data-file commands run on that file.
#include "designers/preview_record.h"

#include "definitions/dictionary.h"
#include "diagnostics/data_files.h"
#include "files/error_box.h"
#include "files/prompts.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "platform/window.h"
#include "screens/screen_controls.h"
#include "screens/screen_runtime.h"
#include "screens/screen_tables.h"

namespace {

// The engine's status for a key not found or a move past either end.
constexpr ResultCode kNotFound = 2;
// The "Ok" button's command, as the hook is given it (its identifier less 3000).
constexpr uint16_t kOkCommand = 100;
// The delete question "¿Anular Registro(s)?".
constexpr TextRef kDeleteQuestion = "0025"_t;

// The data-file commands of the key maps (3000 + number), the engine's command word for each, and
// whether it works on what the fields show (a find, an insert, a save) rather than on the file.
struct DataCommand {
  uint16_t number;
  TextRef word;
  bool takesFields;
};
constexpr DataCommand kCommands[] = {
    {1, "NEW"_t, false}, {2, "TOP"_t, false}, {3, "PRV"_t, false}, {4, "RLD"_t, false}, {5, "NXT"_t, false},
    {6, "BOT"_t, false}, {7, "FND"_t, true},  {9, "INS"_t, true},  {kOkCommand, "SVE"_t, true},
};
constexpr uint16_t kDeleteCommand = 10;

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
  return code == kNotFound ? engine.DataFileMove(file, engine.DataFileCommand("NEW"_t)) : code;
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
  if (code == kNotFound) code = engine.DataFileMove(file, movement::kPrevious);
  if (code == kNotFound) code = engine.DataFileMove(file, engine.DataFileCommand("NEW"_t));
  if (!code) code = ShowRecord();
  return code ? Shown(code) : 0;
}

int RunCommand(uint16_t command) {
  const uint16_t file = MainFile();
  if (!file) return kScreenRunPassOn;
  if (command == kDeleteCommand) return Delete(file);
  for (const DataCommand& known : kCommands) {
    if (known.number != command) continue;
    DataFileEngine& engine = DataFiles();
    const uint16_t operation = engine.DataFileCommand(known.word);
    if (known.takesFields)
      if (const ResultCode code = TakeFields()) return Shown(code);
    const ResultCode moved = engine.DataFileMove(file, operation);
    if (command == kOkCommand) return moved ? Shown(moved) : kScreenRunPassOn;
    // Past either end the record before stays current, and so do the fields.
    if (moved == kNotFound && DataCommandMovement(known.word) != kNone) return 0;
    if (moved && moved != kNotFound) return Shown(moved);
    const ResultCode code = ShowRecord();
    return code ? Shown(code) : 0;
  }
  return kScreenRunPassOn;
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
