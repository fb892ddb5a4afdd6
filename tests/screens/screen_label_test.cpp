// Labels of screen windows: right-aligned in the grid's cells, and never cut off when the screen
// font is wider than the cells.
#include <gtest/gtest.h>

#include "platform/window.h"
#include "screens/screen_controls.h"
#include "screens/screens_fixture.h"

namespace {

class ScreenLabelTest : public ScreenTest {};

TEST_F(ScreenLabelTest, ALabelHoldsItsWholeTextAndKeepsItsRightEdge) {
  ASSERT_TRUE(WinClassRegister("KestrionLabelHost", WinDefaultProc));
  const WindowHandle parent = WinCreateWindow("KestrionLabelHost", "", ws::kCaption, 0, 0, 800, 300, kNoWindow, nullptr);
  ASSERT_NE(parent, kNoWindow);
  // The second text is split after \xF3 because a hex escape takes in every hex digit that
  // follows, and the d of "digo" is one.
  const struct {
    int row, column;
    const char* text;
  } cases[] = {{2, 3, "Ficha de Cliente"}, {4, 1, "C\xF3" "digo:"}, {5, 40, "WWWWWWWWWW"}, {6, 10, "i"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TextRef text = StrFromC(c.text);
    const WindowHandle label = ScreenLabel(parent, c.row, c.column, text);
    ASSERT_NE(label, kNoWindow);
    const PixelRect rect = WinRect(label);
    EXPECT_GE(rect.width, WinTextWidth(label, text.view())) << "the whole text fits";
    // The edge comes from the cells and not from the font: one cell for each character, counted
    // from the label's column.
    const int rightEdge = ColumnX(c.column) + text.len * CellSize().width;
    // A label widened as far as the window's left border has no more room on that side, so its
    // right edge is checked just when it starts clear of the border.
    if (rect.x > 0) {
      EXPECT_EQ(rect.x + rect.width, rightEdge);
    }
    EXPECT_EQ(rect.y, RowY(c.row));
  }
  WinDestroy(parent);
}

}  // namespace
