// The runner's menus: what each choice of the demo's menu leads to, nested menus, LOAD$ and
// STATMSG$, and the EXEC$ items that say nothing usable.
#include "runner/run_session.h"

#include <gtest/gtest.h>

#include "kernel/env_table.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "runner/runner_fixture.h"

namespace {

// Drives a RunSession through menus without any window: a test starts it on a menu set, chooses
// items by number and reads the returned RunAction. A choice gives a screen, a procedure, a nested
// menu or a step back, and the session keeps its own depth and place between choices. Menus come
// from the demo or from small PPN files the tests write.
class RunSessionTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    PoolScope scope;
    // These tests do not go through RunAppStart, which otherwise sets this path, so the fixture
    // sets it.
    ASSERT_EQ(EnvSet(env::kAppGroup, env::kDocPath, StrFromC(scratch_.runtime().c_str())), 0);
  }
  std::string Set(const std::string& name) const { return scratch_.runtime(name); }
};

TEST_F(RunSessionTest, TheDemoMenuLeadsToItsScreensAndSalirEndsTheSession) {
  RunSession session;
  ASSERT_EQ(session.Start(Set("ABMENU")), 0) << Detail();
  // The literal is split after \xED because c is a hexadecimal digit and would be read as part of
  // the escape.
  EXPECT_EQ(session.Menu().items, (std::vector<std::string>{"Clientes", "Art\xED" "culos", "Facturas", "Salir"}));
  EXPECT_EQ(session.Status(), "Ventas - Gesti\xF3n comercial");
  struct Case {
    uint16_t item;
    uint16_t screen;
    ScreenType type;
  };
  for (const Case& c : {Case{1, 1, ScreenType::Basic}, Case{2, 2, ScreenType::Basic}, Case{3, 3, ScreenType::Extended}}) {
    SCOPED_TRACE(c.item);
    RunAction action;
    ASSERT_EQ(session.Choose(c.item, action), 0) << Detail();
    EXPECT_EQ(action.kind, RunActionKind::kScreen);
    EXPECT_EQ(action.place.set, Set("ABPANT"));
    EXPECT_EQ(action.place.screen, c.screen);
    EXPECT_EQ(action.type, c.type);
    EXPECT_NE(action.params.find("FD$="), std::string::npos);
    // Choosing a screen does not nest: the depth stays 1 and the next item is chosen from the same
    // menu.
    EXPECT_EQ(session.Depth(), 1u);
  }
  RunAction action;
  // Going back from the outermost menu ends the session.
  ASSERT_EQ(session.Choose(4, action), 0);
  EXPECT_EQ(action.kind, RunActionKind::kBack);
  EXPECT_TRUE(session.Ended());
}

TEST_F(RunSessionTest, ASubmenuNestsWithItsLoadAndStatusAndGoesBackToItsCaller) {
  // The lists go by item. Item 2 of screen 1 has 0 in EXEC$ and 2 in SUBMENU$, so it opens screen
  // 2 as a menu; an item with 0 and no submenu goes back.
  scratch_.write("MENUS.PPN",
                 " 1 MENU$='Ventas,Otros,Fin'\r\n 1 EXEC$=0,0,0\r\n 1 SUBMENU$=0,2\r\n"
                 " 2 MODULES$=ABPANT,TOTALES\r\n 2 MENU$='Articulos,Totales,Volver'\r\n 2 EXEC$=2,TOTALES.PRX,0\r\n"
                 " 2 LOAD$=NIVEL$='dos'\r\n 2 STATMSG$='Nivel [NIVEL$]'\r\n");
  RunSession session;
  ASSERT_EQ(session.Start(Set("MENUS")), 0) << Detail();
  RunAction action;
  ASSERT_EQ(session.Choose(2, action), 0) << Detail();
  EXPECT_EQ(action.kind, RunActionKind::kMenu);
  EXPECT_EQ(session.Depth(), 2u);
  EXPECT_EQ(session.Place().screen, 2);
  // LOAD$ has to run before STATMSG$ is worked out, or [NIVEL$] would not give dos.
  EXPECT_EQ(session.Status(), "Nivel dos");
  ASSERT_EQ(session.Choose(1, action), 0) << Detail();
  EXPECT_EQ(action.kind, RunActionKind::kScreen);
  EXPECT_EQ(action.place.set, Set("ABPANT"));  // item 1 of MODULES$
  EXPECT_EQ(action.place.screen, 2);
  ASSERT_EQ(session.Choose(2, action), 0);
  EXPECT_EQ(action.kind, RunActionKind::kProcedure);
  EXPECT_EQ(action.file, "TOTALES.PRX");
  // The same kind of item as Salir, but one level down: it returns to screen 1 and the session
  // goes on.
  ASSERT_EQ(session.Choose(3, action), 0);
  EXPECT_EQ(action.kind, RunActionKind::kBack);
  EXPECT_EQ(session.Depth(), 1u);
  EXPECT_EQ(session.Place().screen, 1);
}

TEST_F(RunSessionTest, AChoiceThatLeadsNowhereIsNamedAndTheMenuStays) {
  // EXEC$ has two items for four choices. Item 3 has no submenu either and is refused, while item
  // 4 follows its SUBMENU$ entry to screen 2, which has no MENU$.
  scratch_.write("MALO.PPN",
                 " 1 MODULES$=ABPANT\r\n 1 MENU$='Siete,Texto,Falta,Pantalla'\r\n 1 EXEC$=7,abc\r\n 1 SUBMENU$=0,0,0,2\r\n"
                 " 2 SCREENSIZE$=10,2\r\n");
  struct Case {
    uint16_t item;
    ResultCode code;
    std::string detail;
  };
  const std::string menu = Set("MALO") + " #1";
  const Case cases[] = {
      {1, rc::kFileNotFound, "there is no screen " + Set("ABPANT") + " #7\r\nEXEC$ item 1 of " + menu},
      {2, rc::kDataError, "EXEC$ item 2 of " + menu + ": abc is neither a screen number"},
      {3, rc::kDataError, "EXEC$ item 3 of " + menu + ": there is no such item"},
      {4, rc::kDataError, Set("MALO") + " #2 is no menu screen"},
  };
  // One session serves all the cases, so a failed choice that moved it would show in the next one.
  RunSession session;
  ASSERT_EQ(session.Start(Set("MALO")), 0) << Detail();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ErrorDetailClear();
    RunAction action;
    EXPECT_EQ(session.Choose(c.item, action), c.code);
    const std::string detail = Bytes(ErrorDetailText());
    EXPECT_NE(detail.find(c.detail), std::string::npos) << detail;
    EXPECT_EQ(session.Depth(), 1u);
    EXPECT_EQ(session.Place().screen, 1);
  }
}

}  // namespace
