// Placing runtime windows: fitting to the work area, scroll bars, centring, and field edit styles.
#include <QWidget>

#include "platform/fonts.h"
#include "platform/qt_window.h"
#include "window_fixture.h"

namespace {

// Gives each test one window and a single known font, so that sizes can be worked out in advance.
// area_ holds the work area's width in x and its height in y.
class Placement : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    FontRecord record{15, 8, 400, "Courier"};
    FontTableSet({record});
    FontTableSelect(0);  // cells of 8 x 15 pixels
    window_ = WinCreate("KestrionPlace"_t, "p"_t, 0, 50, 50, 200, 100, ClosingProc);
    area_ = WinWorkArea(kNoWindow);
  }
  void TearDown() override {
    WinDestroy(window_);
    // Empties the font table again, so the next test does not inherit this font.
    FontTableSet({});
    WindowTest::TearDown();
  }
  WindowHandle window_ = kNoWindow;
  PixelPoint area_;
};

TEST_F(Placement, AWindowThatFitsIsCentredWithoutScrollBars) {
  WinPlace(0, 0, 300, 200);
  // In a work area of 800 x 600, for example, the window lands at (250, 200).
  EXPECT_EQ(WinRect(window_), (PixelRect{(area_.x - 300) / 2, (area_.y - 200) / 2, 300, 200}));
  EXPECT_FALSE(WinScrollBarVisible(window_, 0));
  EXPECT_FALSE(WinScrollBarVisible(window_, 1));
}

TEST_F(Placement, ATooWideWindowTakesTheWholeWidthAndAHorizontalBar) {
  const int width = area_.x + 8 + 10;  // more than one cell wider than the work area
  const int height = area_.y - 100;
  WinPlace(0, 0, width, height);
  // The height grows by 24 along with the horizontal bar. The top, 50, equals (area_.y - height) /
  // 2 with the height before that growth.
  EXPECT_EQ(WinRect(window_), (PixelRect{0, 50, area_.x, height + 24}));
  EXPECT_TRUE(WinScrollBarVisible(window_, 0));
  EXPECT_FALSE(WinScrollBarVisible(window_, 1));
  // The range is the part that does not fit: 18 pixels here.
  EXPECT_EQ(WinScrollRange(window_, 0), (PixelPoint{0, width - area_.x}));
}

TEST_F(Placement, AWindowTooLargeBothWaysIsLimitedInHeightFirst) {
  WinPlace(0, 0, area_.x + 50, area_.y + 50);
  EXPECT_EQ(WinRect(window_), (PixelRect{0, 0, area_.x, area_.y + 24}));
  EXPECT_TRUE(WinScrollBarVisible(window_, 0));
  EXPECT_TRUE(WinScrollBarVisible(window_, 1));
  EXPECT_EQ(WinScrollRange(window_, 1), (PixelPoint{0, 50}));
  // The excess width is 50, but the range is 74: another 24 pixels are lost once the vertical bar
  // is there too.
  EXPECT_EQ(WinScrollRange(window_, 0), (PixelPoint{0, 74}));
}

TEST_F(Placement, KeepingThePositionMovesTheWindowBackOnScreen) {
  WinPlace(area_.x - 10, area_.y - 10, 100, 80);
  EXPECT_EQ(WinRect(window_), (PixelRect{area_.x - 10, area_.y - 10, 100, 80}));
  // An x of 0xFFFF keeps the position. The window starts 10 pixels from the right edge and is 100
  // wide, so it is pulled back by 90; an explicit position, as in the call before, is not
  // corrected.
  WinPlace(0xFFFF, 0, 100, 80);
  EXPECT_EQ(WinRect(window_), (PixelRect{area_.x - 100, area_.y - 80, 100, 80}));
  // Width 0xFFFF keeps the client size.
  const PixelPoint client = WinClientSize(window_);
  WinPlace(20, 30, 0xFFFF, 0);
  EXPECT_EQ(WinClientSize(window_), client);
  EXPECT_EQ(WinRect(window_).x, 20);
}

TEST_F(Placement, NewPopupsGoBelowRightOfTheCurrentWindowOrByTheFocusedControl) {
  WinPlace(40, 30, 300, 200);
  // The anchor lies 100 pixels right of and 60 below the window's corner: 40 + 100 and 30 + 60.
  EXPECT_EQ(WinAnchor(0), (PixelPoint{140, 90}));
  const WindowHandle edit = WinCreateControl(window_, kClassEdit, "", ws::kChild | ws::kVisible | ws::kTabStop, 10, 20, 60, 20, 1);
  WindowWidget(edit)->setFocus();
  // The edit starts at x 10 and is 60 wide, so the anchor is its top right corner, (70, 20), in
  // screen coordinates.
  const PixelPoint expected = WinClientToScreen(window_, {70, 20});
  EXPECT_EQ(WinAnchor(64), expected);
}

TEST(FieldEditStyles, FollowTheFieldTypeAndEditability) {
  const uint32_t base = ws::kChild | ws::kVisible | ws::kTabStop | ws::kEditAutoHScroll;
  struct Case {
    char type;
    bool editable, readOnly;
    uint32_t style;
    char typeAfter;
  } cases[] = {
      {'A', true, false, base, 'A'},
      {'P', true, false, base | ws::kEditPassword, 'A'},
      {'P', true, true, base | ws::kEditReadOnly, 'P'},
      {'N', true, false, base | ws::kEditRight, 'N'},
      {'3', true, false, base | ws::kEditRight, '3'},
      {'L', false, false, base | ws::kEditRight | ws::kEditReadOnly, 'L'},
      {'A', false, false, base | ws::kEditReadOnly, 'A'},
  };
  for (Case c : cases) {
    // FieldEditStyle may change the type it is given, hence the separate variable. An editable 'P'
    // gets the password style and becomes 'A', while a read-only 'P' stays as it is.
    char type = c.type;
    EXPECT_EQ(FieldEditStyle(type, c.editable, c.readOnly), c.style) << c.type;
    EXPECT_EQ(type, c.typeAfter);
  }
}

}  // namespace
