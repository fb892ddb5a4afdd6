// Message boxes and questions: answer letters from the catalog, default captions, choices and menus.
#include "desktop/prompts.h"

#include <gtest/gtest.h>

#include "kernel/env_table.h"
#include "kernel/language.h"
#include "kernel/messages.h"
#include "kernel/text.h"
#include "os/scripted_dialogs.h"
#include "support/kernel_fixture.h"

namespace {

using Prompts = KernelTest;

// Indexes one language module holding the given catalog lines.
void UseCatalogLines(std::initializer_list<TextRef> lines) {
  (void)EnvSet(0, env::kDocPath, StrFromC(KESTRION_BINARY_DIR));
  MsgModuleLoad(nullptr, 0);
  // The lines must be queued before MsgModuleIndex runs, because it is handed just their count.
  for (TextRef line : lines) (void)EnvPush(env::kLineQueue, line);
  MsgModuleIndex(static_cast<uint16_t>(lines.size()));
}

TEST_F(Prompts, ButtonsBecomeTheCatalogsLettersAndCaptionsDefaultByKind) {
  ScriptedDialogs dialogs;
  // Different buttons can give the same answer: Ok and Retry both become 'S', while Cancel and
  // Abort both become 3, a code and not a letter. No button at all gives 0. The caption depends on
  // the kind alone, as the two rows of kind 4 show.
  struct Case {
    int kind;
    BoxAnswer answer;
    char letter;
    const char* caption;
  } cases[] = {
      {0, BoxAnswer::Ok, 'S', "Solicitud de Informaci\xF3n"},
      {1, BoxAnswer::Ok, 'S', "Mensaje Informativo"},
      {3, BoxAnswer::Ok, 'S', "Alerta de Mensaje Fatal"},
      {4, BoxAnswer::Retry, 'S', "Mensaje Informativo"},
      {4, BoxAnswer::Cancel, 3, "Mensaje Informativo"},
      {5, BoxAnswer::No, 'N', "Solicitud de Informaci\xF3n"},
      {6, BoxAnswer::Abort, 3, "Solicitud de Informaci\xF3n"},
      {9, BoxAnswer::None, 0, "Solicitud de Informaci\xF3n"},
  };
  for (const Case& c : cases) {
    dialogs.AnswerBox(c.answer);
    EXPECT_EQ(MsgBox("texto"_t, ""_t, c.kind), c.letter) << c.kind;
    EXPECT_EQ(dialogs.asked().back().caption, c.caption) << c.kind;
    EXPECT_EQ(dialogs.asked().back().flags, c.kind);
  }
  dialogs.AnswerBox(BoxAnswer::Ok);
  // A caption given by the caller wins over the default of its kind, which for 3 would be the
  // fatal one.
  MsgBox("texto"_t, "Mi t\xEDtulo"_t, 3);
  EXPECT_EQ(dialogs.asked().back().caption, "Mi t\xEDtulo");
  // The mark stands at 0 after nine boxes, so looking up their texts left nothing behind.
  EXPECT_EQ(AcumMark(), 0);
}

TEST_F(Prompts, AskYesNoFollowsATranslatedCatalog) {
  ScriptedDialogs dialogs;
  dialogs.AnswerBox(BoxAnswer::Yes);
  dialogs.AnswerBox(BoxAnswer::No);
  EXPECT_TRUE(AskYesNo("\xBFSalir?"_t));
  EXPECT_FALSE(AskYesNo("\xBFSalir?"_t));

  UseCatalogLines({"0011 Yy,Nn"_t});
  dialogs.AnswerBox(BoxAnswer::Yes);
  dialogs.AnswerBox(BoxAnswer::Cancel);
  // The answer is the first letter of its group in the catalog line, so "Yy" gives 'Y'. AskYesNo
  // has to follow the catalog as well, and not a fixed letter.
  EXPECT_EQ(MsgBox("x"_t, ""_t, 5), 'Y');
  // This Yes queues up behind the Cancel that is still waiting, so the next question gets the
  // Cancel and the one after it the Yes.
  dialogs.AnswerBox(BoxAnswer::Yes);
  EXPECT_FALSE(AskYesNo("x"_t));  // Cancel
  EXPECT_TRUE(AskYesNo("x"_t));
  EXPECT_EQ(dialogs.asked().back().flags, 5);
}

TEST_F(Prompts, WithoutAWindowSystemBoxesInformAndQuestionsStayUnanswered) {
  // With no one to press a button, an informing box counts as accepted. Questions, choices and
  // menus must not, so they give false or 0.
  EXPECT_EQ(MsgBox("aviso"_t, ""_t, 1), 'S');
  EXPECT_FALSE(AskYesNo("\xBFSeguro?"_t));
  EXPECT_EQ(ChoiceBox("T"_t, "a,b"_t, 1), 0);
  EXPECT_EQ(PopupMenu(kNoWindow, "a,b"_t, nullptr), 0);
}

TEST_F(Prompts, ChoicesAndMenusAreSplitIntoTheirItems) {
  ScriptedDialogs dialogs;
  dialogs.AnswerChoice(3);
  dialogs.AnswerMenu(2);
  // The number in front is a message key and does not reach the items; the rest is split at the
  // commas. The answer 3 is the place of "Trans Format", counted from 1.
  EXPECT_EQ(ChoiceBox("1015 Report Type"_t, MsgText("1014 Text Format,Html Format,Trans Format"_t), 1), 3);
  EXPECT_EQ(dialogs.asked()[0].items, (std::vector<std::string>{"Text Format", "Html Format", "Trans Format"}));
  EXPECT_EQ(PopupMenu(kNoWindow, "Borrar,Renombrar"_t, nullptr), 2);
  EXPECT_EQ(dialogs.asked()[1].items.size(), 2u);
  // An empty title gives 0xFFFF and an empty list gives 0. Neither opens a dialog, which is why
  // the count of requests below stays at 2.
  EXPECT_EQ(ChoiceBox(""_t, "a"_t, 1), 0xFFFF);
  EXPECT_EQ(ChoiceBox("T"_t, ""_t, 1), 0);
  EXPECT_EQ(dialogs.asked().size(), 2u);
  AcumRelease(0);
}

}  // namespace
