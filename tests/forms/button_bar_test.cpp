// button_bar_test.cpp - button bar layout, value markers, button values and created buttons.
#include <gtest/gtest.h>

#include <QIcon>
#include <filesystem>
#include <QImage>
#include <QPushButton>

#include "files/app_paths.h"
#include "forms/button_bar.h"
#include "forms/forms_fixture.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/value_arrays.h"
#include "platform/qt_window.h"
#include "screens/screen_controls.h"
#include "support/scratch_folder.h"

namespace {

// Checks button bars from pure layout arithmetic up to real buttons in a window. A caption list
// may carry a value marker, which is taken out of the list before the captions are shown and is
// kept with the buttons in pairs that belong to the screen. The screen therefore has to be built
// with enough pairs before its window opens and buttons are added. Button ids run upwards from the
// one given, so bars in the same window need ranges that do not overlap.
class ButtonBarTest : public FormTest {
 protected:
  // A screen with `params`, its window open (a 700 x 300 client area is not guaranteed: the
  // layout tests use ButtonLayoutFor directly).
  WindowHandle OpenScreen(const std::string& params) {
    // EXPECT_EQ is used because the ASSERT macros can only return from a void function. The screen
    // has to exist before the window call, which opens the current one.
    EXPECT_EQ(Build(params), 0);
    const ScreenWindowOpened opened = ScreenWindowOpen(5, 0, "Botones"_t, kNoWindow, 0, 0, nullptr);
    EXPECT_EQ(opened.code, 0);
    return opened.window;
  }
  static std::string Caption(WindowHandle window, uint16_t id) { return WinTextGet(WinChildById(window, id)); }
};

TEST_F(ButtonBarTest, FourColumnsSpreadOverTheWidth) {
  // Four buttons of 150 take 600 of the 700 pixels. The 100 left are shared as 25 for each column,
  // and half a gap, 12, goes before the first, so columns start every 175 pixels. Five buttons
  // need a second row, at 3 + 20 + 6 = 29.
  const ButtonLayout layout = ButtonLayoutFor({700, 300}, GridGeometry{}, 5, 4, 150, 20, buttonflag::kSpreadColumns);
  EXPECT_EQ(layout.rows, 2);
  EXPECT_EQ(layout.buttonWidth, 150);
  EXPECT_EQ(layout.gapX, 25);
  EXPECT_EQ(layout.gapY, 6);
  const PixelPoint expected[] = {{12, 3}, {187, 3}, {362, 3}, {537, 3}, {12, 29}};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(layout.position(k), expected[k]) << k;
}

TEST_F(ButtonBarTest, LayoutShrinksSpreadsAndKeepsMargins) {
  // In the narrow room three gaps of 6 leave 282 pixels for four buttons, so each shrinks from 100
  // to 70. In the low room the height goes down to 10, and four such rows with their gaps take 58
  // pixels of the 40 available.
  const struct {
    const char* name;
    PixelPoint room;
    GridGeometry grid;
    int count, columns, width, height;
    uint16_t flags;
    // The origin is half a gap plus the margin. Spreading two rows of 20 over 100 pixels leaves
    // 60, so the gap is 30 and the first row starts at 15. With margins of 10 and 4 the origin is
    // 13 and 7, and kNoLeftMargin takes only the 10 away.
    int buttonWidth, buttonHeight, gapX, gapY, originX, originY;
  } cases[] = {
      {"too narrow", {300, 300}, {}, 4, 4, 100, 20, 0, 70, 20, 6, 6, 3, 3},
      {"too low", {700, 40}, {}, 4, 1, 100, 20, 0, 100, 10, 6, 6, 3, 3},
      {"rows spread", {700, 100}, {}, 2, 1, 100, 20, buttonflag::kSpreadRows, 100, 20, 6, 30, 3, 15},
      {"margins", {700, 100}, {80, 25, 10, 4, 6, 0}, 2, 2, 100, 20, 0, 100, 20, 6, 6, 13, 7},
      {"no left margin", {700, 100}, {80, 25, 10, 4, 6, 0}, 2, 2, 100, 20, buttonflag::kNoLeftMargin, 100, 20, 6, 6, 3, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ButtonLayout layout = ButtonLayoutFor(c.room, c.grid, c.count, c.columns, c.width, c.height, c.flags);
    EXPECT_EQ(layout.buttonWidth, c.buttonWidth);
    EXPECT_EQ(layout.buttonHeight, c.buttonHeight);
    EXPECT_EQ(layout.gapX, c.gapX);
    EXPECT_EQ(layout.gapY, c.gapY);
    EXPECT_EQ(layout.originX, c.originX);
    EXPECT_EQ(layout.originY, c.originY);
  }
}

TEST_F(ButtonBarTest, MarkersAreFoundInBothPositionsAndRemoved) {
  // A marker counts as a first item of its own, or at the end of a list with a single caption.
  // Behind one of several captions, or inside quotes, it is ordinary text: the answer is -1 and
  // the list stays unchanged.
  const struct {
    const char* list;
    int marker;
    const char* left;
  } cases[] = {
      {"/#2,Aceptar,Cancelar", 2, "Aceptar,Cancelar"},
      {"Aceptar/#1", 1, "Aceptar"},
      {"Aceptar,Cancelar", -1, "Aceptar,Cancelar"},
      {"Aceptar/#1,Cancelar", -1, "Aceptar/#1,Cancelar"},
      {"x/#2,Aceptar", -1, "x/#2,Aceptar"},
      {"Si/No", -1, "Si/No"},
      {"'a/#3'", -1, "'a/#3'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    // The call shortens the list it is given, so it needs a variable and not a temporary.
    TextRef list = StrFromC(c.list);
    EXPECT_EQ(ButtonValueMarker(list), c.marker);
    EXPECT_EQ(Bytes(list), c.left);
  }
}

TEST_F(ButtonBarTest, MarkedButtonsAreRegisteredInTheScreensFreePairs) {
  // The parameter gives the screen two pairs, which the two buttons of the next call use up. One
  // marker covers the whole list, so both buttons get the value 2.
  const WindowHandle window = OpenScreen("MAX_IDS_ATTR%=2");
  ASSERT_EQ(ButtonGrid(window, 2, 80, 20, "/#2,Aceptar,'Cancelar'"_t, 100, 0), 0);
  EXPECT_EQ(Caption(window, 100), "Aceptar");
  EXPECT_EQ(Caption(window, 101), "Cancelar");
  EXPECT_EQ(ButtonValue(window, 100, -1), 2);
  EXPECT_EQ(ButtonValue(window, 101, -1), 2);
  // No free pair is left: a third marked button is a plain one and has no value.
  ASSERT_EQ(ButtonGrid(window, 1, 80, 20, "Otro/#5"_t, 102, 0), 0);
  EXPECT_EQ(Caption(window, 102), "Otro");
  EXPECT_EQ(ButtonValue(window, 102, -1), -1);
  // With -1 as last argument the call only asks; with another number it answers that number,
  // provided the button has a pair.
  EXPECT_EQ(ButtonValue(window, 101, 7), 7);
  EXPECT_EQ(ButtonValue(kNoWindow, 101, -1), -1);
}

TEST_F(ButtonBarTest, ScreensWithoutPairsGivePlainButtons) {
  const WindowHandle window = OpenScreen("");
  ASSERT_EQ(ButtonGrid(window, 1, -1, -1, "Aceptar/#1"_t, 100, 0), 0);
  EXPECT_EQ(Caption(window, 100), "Aceptar");
  // Passing a value does not create a pair, so a button without one still answers -1.
  EXPECT_EQ(ButtonValue(window, 100, 1), -1);
  EXPECT_EQ(ButtonGrid(window, 1, -1, -1, ""_t, 100, 0), rc::kDataError);
}

TEST_F(ButtonBarTest, BarsMakeOneColumnOrOneRow) {
  const WindowHandle window = OpenScreen("");
  // Without flags the captions go down in one column, and with kOneRow they go across. Comparing x
  // and y of the first two buttons is enough to tell the two apart and does not depend on the font
  // or the style.
  ASSERT_EQ(ButtonBar(window, "Uno,Dos,Tres"_t, 200, 0), 0);
  ASSERT_EQ(ButtonBar(window, "Uno,Dos,Tres"_t, 300, buttonflag::kOneRow), 0);
  const PixelRect column[] = {WinRect(WinChildById(window, 200)), WinRect(WinChildById(window, 201))};
  const PixelRect row[] = {WinRect(WinChildById(window, 300)), WinRect(WinChildById(window, 301))};
  EXPECT_EQ(column[0].x, column[1].x);
  EXPECT_LT(column[0].y, column[1].y);
  EXPECT_EQ(row[0].y, row[1].y);
  EXPECT_LT(row[0].x, row[1].x);
  EXPECT_EQ(Caption(window, 302), "Tres");
}

TEST_F(ButtonBarTest, CaptionsNamePicturesOnlyWithTheCompatBit) {
  ScratchFolder folder;
  ASSERT_EQ(EnvSet(0, env::kDataPath, T(folder.runtime("apps"))), 0);  // the data folder is "..\data" from it
  EXPECT_EQ(Bytes(AppPath(apppath::kData)), folder.runtime("data"));
  std::filesystem::create_directories(folder.native("data"));
  QImage image(8, 8, QImage::Format_RGB32);
  // A new QImage has undefined pixels until it is filled.
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(folder.native("data/GUARDAR.png"))));
  const WindowHandle window = OpenScreen("");
  // The picture file already exists at this point, so the plain caption shows that the missing
  // bit, and not a missing file, decides.
  ASSERT_EQ(ButtonGrid(window, 1, 80, 20, "GUARDAR"_t, 100, 0), 0);
  EXPECT_EQ(Caption(window, 100), "GUARDAR");
  ASSERT_EQ(IntVarSet(sysvar::kSysCompat, 0x20), 0);
  ASSERT_EQ(ButtonGrid(window, 1, 80, 20, "GUARDAR,Salir"_t, 200, 0), 0);
  // Only the caption with a file of the same name in the data folder becomes a picture; "Salir"
  // has none and stays a text button.
  auto* picture = qobject_cast<QPushButton*>(WindowWidget(WinChildById(window, 200)));
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->icon().isNull()) << Caption(window, 200);
  EXPECT_EQ(Caption(window, 201), "Salir");
}

}  // namespace
