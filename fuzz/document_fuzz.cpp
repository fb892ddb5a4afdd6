// document_fuzz.cpp - document (PDC) and procedure (PRX) files from hostile bytes.
//
// Input: a selector byte, a NUL-ended assignment list (procedure merges), then the file. Selector
// bit 0 clear: the file is a document, loaded as the document designer loads it (row in columns
// 0-1, column in 2-4, text from 5 placed into the document text), saved, and the saved file loaded
// and saved again. Set: the file is a procedure, run, then merged with the assignment list and
// run again.
#include <string>

#include "definitions/document_file.h"
#include "expr/procedure.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "kernel/whole_files.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

namespace {

// The document designer's reading and writing: a loaded document is saved, and the saved file,
// loaded and saved again, comes out byte for byte the same (the first save has normalised it).
void ReadDocument() {
  PoolScope scope;
  const TextRef document = FuzzProduce([] { return DocumentLoad("DOC.PDC"_t); }, "DocumentLoad");
  if (document.failed() || DocumentSave("ONE.PDC"_t, document) != 0) return;
  const TextRef again = FuzzProduce([] { return DocumentLoad("ONE.PDC"_t); }, "DocumentLoad");
  FuzzCheck(again.ok(), "a saved document does not load back");
  FuzzCheck(DocumentSave("TWO.PDC"_t, again) == 0, "a loaded saved document does not save");
  const TextRef first = FileReadText("ONE.PDC"_t, 0, kFileToEnd);
  const TextRef second = FileReadText("TWO.PDC"_t, 0, kFileToEnd);
  FuzzCheck(first.ok() && second.ok() && first.view() == second.view(), "saving a saved document changes it");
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
