// The program's pictures: the designer scene is drawn when its control is first shown.
#include "platform/pictures.h"

#include <QLabel>

#include "platform/qt_window.h"
#include "platform/window.h"
#include "window_fixture.h"

namespace {

// Each test starts with a window not yet on screen and one static control that has been given the
// designer scene. The label's pixmap then tells whether, and at what size, the scene has been
// drawn.
class Pictures : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window_ = WinCreate("KestrionPictures"_t, "p"_t, 0, 40, 40, 320, 240, ClosingProc);
    ASSERT_NE(window_, kNoWindow);
    const WindowHandle control = WinCreateControl(window_, kClassStatic, "", ws::kChild | ws::kVisible, 4, 4, 200, 150, kSceneId);
    // The cast gives null when the control's widget is not a QLabel, and the assertion stops the
    // test before label_ is used.
    label_ = qobject_cast<QLabel*>(WindowWidget(control));
    ASSERT_NE(label_, nullptr);
    ASSERT_TRUE(StaticSetPicture(control, picture::kDesignerScene));
  }
  void TearDown() override {
    WinDestroy(window_);
    WindowTest::TearDown();
  }
  static constexpr uint16_t kSceneId = 77;
  WindowHandle window_ = kNoWindow;
  QLabel* label_ = nullptr;
};

TEST_F(Pictures, TheSceneIsDrawnAtTheSizeItHasWhenFirstShown) {
  EXPECT_TRUE(label_->pixmap().isNull());  // nothing drawn while the window is not on screen
  // The control was created at 200 x 150. Resizing it before the show proves that the size is
  // taken then, not when the picture was set.
  WinMove(WinChildById(window_, kSceneId), 4, 4, 260, 180);
  WinShowWindow(window_, ShowMode::Normal);
  ASSERT_FALSE(label_->pixmap().isNull());
  EXPECT_EQ(label_->pixmap().size(), QSize(260, 180));
  EXPECT_TRUE(label_->hasScaledContents());
}

TEST_F(Pictures, ASceneHiddenBeforeTheWindowShowsIsNeverDrawn) {
  // A child hidden explicitly stays hidden when its parent is shown.
  WinShowWindow(WinChildById(window_, kSceneId), ShowMode::Hide);
  WinShowWindow(window_, ShowMode::Normal);
  EXPECT_TRUE(label_->pixmap().isNull());
  WinShowWindow(WinChildById(window_, kSceneId), ShowMode::Normal);  // shown later: drawn then
  EXPECT_FALSE(label_->pixmap().isNull());
}

TEST_F(Pictures, UnknownPicturesAndControlsAreRefused) {
  // The two pictures are not interchangeable: the icon suits only WinSetIcon here, the scene only
  // StaticSetPicture.
  EXPECT_FALSE(StaticSetPicture(WinChildById(window_, kSceneId), picture::kAppIcon));
  EXPECT_FALSE(StaticSetPicture(window_, picture::kDesignerScene));  // not a "STATIC" control
  EXPECT_TRUE(WinSetIcon(window_, picture::kAppIcon));
  EXPECT_FALSE(WinSetIcon(window_, picture::kDesignerScene));
}

}  // namespace
