// Code names and texts, the first-error rule and the error detail's append rule.
#include "kernel/error_text.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/text.h"
#include "support/kernel_fixture.h"

namespace {

using ErrorTexts = KernelTest;

TextRef Ref(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

TEST_F(ErrorTexts, NamesOfCodesAndModules) {
  struct Case {
    ResultCode code;
    const char* name;
  } cases[] = {{122, "Cancelado por el usuario"}, {132, "Ejecuci\xF3n de Procedimiento"}, {145, "OUTOFMEMORY"},
               {148, "FEATUREREMOVED"},          {181, "Variable ScreenField"},        {182, "Indefinido"},
               {185, "Soporte Grafico Insuficiente"}, {186, "Indefinido"},            {5, "Indefinido"}};
  // An unknown code answers "Indefinido" while an unknown module answers the empty text. The
  // escape F3 is a single byte, the accented o of Latin-1.
  for (const Case& c : cases) EXPECT_EQ(Bytes(ErrorName(c.code)), c.name) << c.code;
  EXPECT_EQ(Bytes(ErrorModuleName(ErrorModule::MallocMemAcums)), "Malloc-MemAcums");
  EXPECT_EQ(Bytes(ErrorModuleName(ErrorModule::HtmlScan)), "HtmlScan");
  EXPECT_EQ(Bytes(ErrorModuleName(ErrorModule::None)), "");
  EXPECT_EQ(Bytes(ErrorModuleName(static_cast<ErrorModule>(23))), "");
}

TEST_F(ErrorTexts, TextsWithoutModuleOrDetail) {
  struct Case {
    ResultCode code;
    const char* codeText;
    const char* errorText;
  } cases[] = {
      {0, "Proceso Completado Satisfactoriamente", "Proceso Completado Satisfactoriamente"},
      {5, "Precauci\xF3n ", "Precauci\xF3n "},
      {120, "Precauci\xF3n ", "Precauci\xF3n "},
      {121, "Indefinido", "Indefinido"},
      {126, "Datos incorrectos", "Datos incorrectos"},
      {145, "OUTOFMEMORY", "Error OUTOFMEMORY"},
      {200, "Indefinido", "Error Indefinido"},
  };
  for (const Case& c : cases) {
    // ErrorText puts "Error " in front for 145 and 200, but gives 0, 5, 120, 121 and 126 just as
    // CodeText does.
    EXPECT_EQ(Bytes(CodeText(c.code)), c.codeText) << c.code;
    EXPECT_EQ(Bytes(ErrorText(c.code)), c.errorText) << c.code;
  }
}

TEST_F(ErrorTexts, ModuleAndDetailFollowTheName) {
  ErrorNote(note::kFirst, ErrorModule::MallocMemAcums, 145, 0);
  EXPECT_EQ(Bytes(ErrorText(145)), "Error OUTOFMEMORY(Malloc-MemAcums)");
  ErrorDetail(0, "x"_t, false);
  EXPECT_EQ(Bytes(ErrorText(145)), "Error OUTOFMEMORY(Malloc-MemAcums): x");
  EXPECT_EQ(Bytes(ErrorText(kNone)), "Error OUTOFMEMORY(Malloc-MemAcums): x");  // the noted code
  // A warning such as 5 shows neither module nor detail, even with both present.
  EXPECT_EQ(Bytes(ErrorText(5)), "Precauci\xF3n ");
  ErrorDetail(0, "Hola"_t, false);
  // For 121 and 126 the detail stands in for the whole text; 127 keeps its own and ignores the
  // detail.
  EXPECT_EQ(Bytes(ErrorText(121)), "Hola");
  EXPECT_EQ(Bytes(ErrorText(126)), "Hola");
  EXPECT_EQ(Bytes(ErrorText(127)), "No hay datos");
}

// Shown, a detail names a noted path the way it is written on this system and escapes the bytes a
// file could use to drive a terminal; the detail itself keeps the runtime's form.
TEST_F(ErrorTexts, TheShownDetailWritesPathsAsHereAndEscapesControlBytes) {
  ErrorNote(note::kFirst, ErrorModule::Streams, 164, 0);
  ErrorDetail(0, "C:\\nonexist\\ABDICC.DAT"_t, false);
  // The rewriting applies to the path noted here, so "x\y(2)" keeps its backslash. ESC, 0x9D and a
  // CR without LF are shown as hex escapes, while CR LF and the tab pass unchanged.
  ErrorDetailPathNote("C:\\nonexist\\ABDICC.DAT"_t);
  ErrorDetail(0, "x\\y(2): \x1B[2J\x9D\rline\r\n\tz"_t, true);
  EXPECT_EQ(Bytes(ErrorText(164)),
            "Error Fichero no encontrado(Streams): /nonexist/ABDICC.DAT\r\nx\\y(2): \\x1B[2J\\x9D\\x0Dline\r\n\tz");
  EXPECT_EQ(Bytes(ErrorDetailText()), "C:\\nonexist\\ABDICC.DAT\r\nx\\y(2): \x1B[2J\x9D\rline\r\n\tz");
  // A new detail forgets the paths of the old one.
  ErrorDetail(0, "C:\\nonexist\\ABDICC.DAT"_t, false);
  // The same text without a path note is shown as given, which proves that the earlier note is
  // gone.
  EXPECT_EQ(Bytes(ErrorText(164)), "Error Fichero no encontrado(Streams): C:\\nonexist\\ABDICC.DAT");
}

// A failure that filled the environment table still names its file and line.
TEST_F(ErrorTexts, TheDetailIsKeptWhenTheTableIsFull) {
  const std::string big(30000, 'x');
  uint16_t slot = 0;
  while (EnvSet(20, slot, Ref(big)) == 0) ++slot;
  ErrorDetail(0, "A.DAT(1): x"_t, false);
  ErrorDetail(0, "B.DAT(2): y"_t, true);
  EXPECT_EQ(Bytes(ErrorDetailText()), "A.DAT(1): x\r\nB.DAT(2): y");
  // The module comes from the note left by the EnvSet that ended the loop: a refused set notes
  // StringAssign.
  EXPECT_EQ(Bytes(ErrorText(159)), "Error STROUTBOUND(STRINGASSIGN): A.DAT(1): x\r\nB.DAT(2): y");
  ErrorDetailClear();
  EXPECT_EQ(Bytes(ErrorDetailText()), "");
}

TEST_F(ErrorTexts, NothingNotedReadsAsUndefined) {
  // With no error noted, kNone has nothing to stand for and stays kNone.
  EXPECT_EQ(ErrorCodeResolve(kNone), kNone);
  EXPECT_EQ(Bytes(CodeText(kNone)), "Indefinido");
}

TEST_F(ErrorTexts, TheFirstErrorStaysUntilAForcedNote) {
  // kNever leaves no note and answers 0, not the 7 passed in; a warning is not noted either, but
  // its 7 comes back.
  EXPECT_EQ(ErrorNote(note::kNever, ErrorModule::Streams, 164, 7), 0u);
  EXPECT_EQ(ErrorLast().code, 0);
  EXPECT_EQ(ErrorNote(note::kFirst, ErrorModule::Streams, 5, 7), 7u);  // warnings are not noted
  EXPECT_EQ(ErrorLast().code, 0);
  ErrorNote(note::kFirst, ErrorModule::Streams, 164, 0);
  ErrorNote(note::kFirst, ErrorModule::ExpExec, 140, 0);
  EXPECT_EQ(ErrorLast().code, 164);
  EXPECT_EQ(ErrorLast().module, ErrorModule::Streams);
  // kFirst kept the 164 already noted; kAlways replaces code and module together.
  ErrorNote(note::kAlways, ErrorModule::ExpExec, 140, 0);
  EXPECT_EQ(ErrorLast().code, 140);
  EXPECT_EQ(ErrorLast().module, ErrorModule::ExpExec);
  // The failed text carries the 150 given here, not the noted 140, and "t" is dropped.
  EXPECT_EQ(Bytes(ErrorNoteText(note::kFirst, ErrorModule::Sort, 150, "t"_t)), "<fail 150>");
}

TEST_F(ErrorTexts, DetailAppendCutsALongOldDetail) {
  ErrorDetail(0, "first"_t, true);
  // Appending to an empty detail adds no line break in front.
  EXPECT_EQ(Bytes(ErrorDetailText()), "first");
  EXPECT_EQ(ErrorDetail(33, "second"_t, true), 33u);
  EXPECT_EQ(Bytes(ErrorDetailText()), "first\r\nsecond");

  std::string old(1500, 'a');
  old[900] = '\r';
  ErrorDetail(0, Ref(old), false);
  ErrorDetail(0, "new"_t, true);
  // 1500 bytes are too many to append to, so the old detail is cut at its last CR, byte 900,
  // before the line break and the new text follow.
  EXPECT_EQ(Bytes(ErrorDetailText()), std::string(900, 'a') + "\r\nnew");

  std::string twoReturns(1500, 'b');  // cut back twice: at 1100, then at 300
  twoReturns[300] = '\r';
  twoReturns[1100] = '\r';
  // The cut at 1100 still leaves more than the 1024 bytes that may stay, so a second one follows
  // at 300.
  ErrorDetail(0, Ref(twoReturns), false);
  ErrorDetail(0, "new"_t, true);
  EXPECT_EQ(Bytes(ErrorDetailText()), std::string(300, 'b') + "\r\nnew");

  ErrorDetail(0, Ref(std::string(3000, 'c')), false);  // no carriage return: the first 1024 stay
  ErrorDetail(0, "new"_t, true);
  EXPECT_EQ(Bytes(ErrorDetailText()), std::string(1024, 'c') + "\r\nnew");

  ErrorDetailClear();
  EXPECT_EQ(Bytes(ErrorDetailText()), "");
}

}  // namespace
