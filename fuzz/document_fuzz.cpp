// document_fuzz.cpp - document (PDC) and procedure (PRX) files from hostile bytes.
//
// Input: a selector byte, a NUL-ended assignment list (procedure merges), then the file. Selector
// bit 0 clear: the file is a document, read as the document designer reads it (every line keyed
// whole, row in columns 0-1, column in 2-4, text from 5 placed into the document text). Set: the
// file is a procedure, run, then merged with the assignment list and run again.
#include <string>

#include "definitions/keyed_file.h"
#include "definitions/text_place.h"
#include "expr/procedure.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

namespace {

void ReadDocument() {
  PoolScope scope;
  const uint16_t lines = KeyedRead("DOC.PDC"_t, filetype::kWholeLines, 0);
  if (lines == kNone) return;
  std::string document;
  for (uint16_t i = 0; i < lines; ++i) {
    PoolScope each;
    const TextRef line = AcumPush(EnvTop(env::kLineQueue));
    EnvPop(env::kLineQueue);
    const uint16_t row = static_cast<uint16_t>(StrToInt(StrMid(line, 0, 2)));
    const uint16_t column = static_cast<uint16_t>(StrToInt(StrMid(line, 2, 3)));
    uint16_t position = kNone;
    const TextRef placed = TextPlace(FuzzText(document), row, column, StrMid(line, 5, kNone), &position);
    if (placed.failed()) continue;
    FuzzCheck(position <= placed.len, "TextPlace answers a position outside the document");
    uint16_t placedRow = 0, placedColumn = 0;
    TextRowColumn(placed, position, placedRow, placedColumn);
    FuzzCheck(placedRow == row && placedColumn == column, "a placed text is not found at its row and column");
    document.assign(placed.ptr, placed.len);
  }
}

void RunProcedure(const std::string& items) {
  PoolScope scope;
  const TextRef path = ProcedurePath("PROC.PRX"_t);
  {
    PoolScope run;
    const uint16_t before = AcumMark();
    ProcedureRun(path);
    FuzzCheck(AcumMark() == before + 1, "ProcedureRun left other than one accumulator");
  }
  if (ProcedureMerge(path, FuzzText(items)) != 0) return;
  PoolScope run;
  ProcedureRun(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t selector = input.Byte();
  const std::string items = input.Until('\0');
  const std::string file = input.Rest();

  FuzzRuntime runtime;
  if (selector & 1) {
    FuzzWriteFile("PROC.PRX", file);
    RunProcedure(items);
  } else {
    FuzzWriteFile("DOC.PDC", file);
    ReadDocument();
  }
  return 0;
}
