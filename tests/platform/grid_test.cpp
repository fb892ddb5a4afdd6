// The character grid: records, conversions with margins and spacing, fitting, positions, fonts, kinds.
#include "platform/grid.h"

#include <QFontDatabase>

#include "kernel/env_table.h"
#include "kernel/text.h"
#include "platform/fonts.h"
#include "platform/qt_window.h"
#include "window_fixture.h"

namespace {

// Every test starts with one selected font, so the pixel figures below rest on a cell 8 wide and
// 15 high. The table is emptied again before the base fixture is torn down.
class Grid : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    FontTableSet({FontRecord{15, 8, 400, "Courier"}});
    FontTableSelect(0);
  }
  void TearDown() override {
    FontTableSet({});
    WindowTest::TearDown();
  }
};

TEST_F(Grid, DefaultRecordAndPlainConversions) {
  // The font record gives the height first and the cell gives the width first, hence 15, 8 against
  // 8, 15.
  EXPECT_EQ(CellSize(), (CellExtent{8, 15}));
  EXPECT_EQ(GridGet(), (GridGeometry{80, 25, 0, 0, 0, 0}));
  // Columns count from 1 and pixels start at 1: column n is at (n - 1) x 8 + 1, so column 2 is at
  // 9. Column -1 is the edge just past the last, 641.
  EXPECT_EQ(ColumnX(1), 1);
  EXPECT_EQ(ColumnX(2), 9);
  EXPECT_EQ(ColumnX(-1), 80 * 8 + 1);
  EXPECT_EQ(RowY(3), 31);
  EXPECT_EQ(RowY(-1), 25 * 15 + 1);
  EXPECT_EQ(ColumnsWidth(-1), 640);
  // Counted from the right, 14 is column 80 - 14 = 66; rows from the bottom work alike.
  EXPECT_EQ(RightColumnX(14), ColumnX(66));
  EXPECT_EQ(BottomRowY(0), RowY(25));
}

TEST_F(Grid, MarginsAndSpacingMoveEveryConversion) {
  // The values are columns at the left, rows above, rows below and spacing; -1 leaves a value as
  // it was. The full height is thus 25 + 1 + 2 = 28 rows.
  GridSetMargins(2, 1, 2, -1);
  EXPECT_EQ(ColumnX(1), 2 * 8 + 1);
  EXPECT_EQ(RowY(1), 15 + 1);
  EXPECT_EQ(ColumnsWidth(-1), 82 * 8);
  EXPECT_EQ(RowsHeight(-1), 28 * 15);
  EXPECT_EQ(BottomRowY(1), RowY(26));

  // Spacing is a percentage added to the row height: 15 pixels and 50 percent give 22.5. The
  // margins set above still hold.
  GridSetMargins(-1, -1, -1, 50);
  EXPECT_EQ(RowsHeight(10), 225);
  EXPECT_EQ(RowY(2), 2 * 15 * 150 / 100 + 1);  // (2 + 1 - 1) rows of 22.5 pixels
  EXPECT_EQ(RowY(1), 24);                      // 22.5 rounds half away from zero, + 1
  // A size includes the margins: 10 + 2 columns are 96 pixels, and 3 + 1 + 2 rows of 22.5 are 135.
  // A size of zero stays zero, without margins.
  EXPECT_EQ(GridPixelSize(10, 3, GridGet(), CellSize()), (PixelPoint{12 * 8, 135}));
  EXPECT_EQ(GridPixelSize(0, 0, GridGet(), CellSize()), (PixelPoint{0, 0}));
}

TEST_F(Grid, TheOverrideStartsFromTheDefaultAndSwitchesOffAtZero) {
  GridSetMargins(1, 2, 0, 10);
  const GridGeometry over = GridSetSize(40, 10, false);
  EXPECT_EQ(over, (GridGeometry{40, 10, 1, 2, 0, 10}));
  GridSetMargins(3, -1, -1, -1);  // into the override now
  EXPECT_EQ(GridGet().extraColumns, 3);
  // Dropping the override brings the default back with its own margin of 1; the 3 went only into
  // the override.
  EXPECT_EQ(GridSetSize(0, 0, false), (GridGeometry{80, 25, 1, 2, 0, 10}));
  EXPECT_EQ(GridSetSize(100, 30, true).columns, 100);
}

// Each failed check doubles the columns and halves the rows, rounding down: 50 by 90, 100 by 45,
// 200 by 22, then 400 by 11.
TEST_F(Grid, FittingRowsDoublesColumnsUntilTheRowsFitTheWindow) {
  const WindowHandle window = WinCreate("KestrionGrid"_t, "g"_t, 0, 0, 0, 400, 400, ClosingProc);
  // The outer size is worked out from the wanted 300 pixels of work area, so the result does not
  // depend on how thick the frame is.
  const PixelPoint outer = WinFrameSize(300, 300, false);
  WinMove(window, 0, 0, outer.x, outer.y);
  ASSERT_EQ(WinWorkArea(window).y, 300);
  // 50 columns and 90 rows; 89 x 15 + 1 > 300, then 44 x 15 + 1, 21 x 15 + 1; 10 x 15 + 1 fits.
  EXPECT_EQ(GridFitRows(40, 30, 15), (GridGeometry{400, 11, 0, 0, 0, 0}));
  GridSetSize(0, 0, false);
  WinDestroy(window);
}

TEST(GridPositions, ClampAndCascade) {
  // The far edge must stay inside: 640 - 200 = 440 and 480 - 100 = 380. A window larger than the
  // area goes to 0 instead of a negative position.
  EXPECT_EQ(ClampPosition({500, 400}, {200, 100}, {640, 480}), (PixelPoint{440, 380}));
  EXPECT_EQ(ClampPosition({10, 10}, {800, 600}, {640, 480}), (PixelPoint{0, 0}));
  EXPECT_EQ(CascadePosition({100, 100}, {640, 480}), (PixelPoint{100, 100}));
  // Passing one limit sets that coordinate to the limit and moves the other by 24, so windows do
  // not pile up on one spot.
  EXPECT_EQ(CascadePosition({700, 100}, {640, 480}), (PixelPoint{640, 124}));
  // y is limited first; x, pushed over its limit by that, is limited once and pushes y past it again.
  EXPECT_EQ(CascadePosition({630, 500}, {640, 480}), (PixelPoint{640, 504}));
}

TEST_F(Grid, FontsAndControlFonts) {
  // A sixteenth of the width, rounded, comes off it, so 40 becomes 37.
  const FontSpec spec = FontCreate(FontRecord{20, 40, 700, "Courier New"});
  EXPECT_EQ(spec, (FontSpec{17, 40 - 3, 700, "Courier New"}));  // 40 / 16 = 2.5 rounds to 3
  EXPECT_EQ(FontCreate(FontRecord{10, 8, 400, "X"}).width, 7);  // at least 1 comes off
  const WindowHandle window = WinCreate("KestrionGrid"_t, "g"_t, 0, 0, 0, 200, 100, ClosingProc);
  const WindowHandle edit = WinCreateControl(window, kClassEdit, "", ws::kChild, 0, 0, 50, 20, 1);
  EXPECT_EQ(ControlFont(edit, 1), 163);
  EXPECT_EQ(ControlFont(edit, 2), 0);
  EXPECT_EQ(WindowWidget(edit)->font().pixelSize(), 12);
  // With no record selected, the same call falls back to the system's fixed font.
  FontTableSelect(kNone);
  EXPECT_EQ(ControlFont(edit, 2), 0);
  EXPECT_EQ(WindowWidget(edit)->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  EXPECT_EQ(ControlFont(edit, 0), 0);
  WinDestroy(window);
}

TEST_F(Grid, WindowKindsHaveAStyleClassAndAName) {
  (void)EnvSet(0, env::kApName, "AB:Ventas"_t);
  WindowKind kind = WindowKindInfo(5, "x"_t, false);
  EXPECT_EQ(kind.code, 0);
  EXPECT_EQ(kind.styleClass, 2);
  EXPECT_EQ(Bytes(kind.name), "Dialogx");
  // With the flag set, the name is the part of the application name before the colon. Once that is
  // empty, the text passed in is used, as "Def" shows below.
  EXPECT_EQ(Bytes(WindowKindInfo(0, "x"_t, true).name), "AB");
  EXPECT_EQ(WindowKindInfo(11, "x"_t, true).styleClass, 3);
  // Kind 11 is still accepted, while 12 is answered with code 163.
  EXPECT_EQ(WindowKindInfo(12, "x"_t, true).code, 163);
  (void)EnvSet(0, env::kApName, ""_t);
  EXPECT_EQ(Bytes(WindowKindInfo(9, "Def"_t, true).name), "Def");
  EXPECT_EQ(WindowKindInfo(9, "Def"_t, false).code, 163);
}

}  // namespace
