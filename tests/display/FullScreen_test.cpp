// The full-screen view offscreen: the stretched copy of the picture over the border bands alone, keys
// and mouse passed to the main window's handlers as if over its own picture, and every close back to
// the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

#include "display/FScreen.h"
#include "display/TScreen.h"
#include "display/light_pen.h"
#include "display/timeline.h"
#include "machine/state.h"
#include "qt_environment.h"

namespace {

class FullScreenView : public ::testing::Test {
 protected:
  void SetUp() override {
    HW::KeyMatrix.fill(0xFF);
    main_.show();
    view_ = new FScreen(&main_);
    view_->show();
    main_.hide();
    view_->Timer1_Timer();
  }
  void TearDown() override { delete view_.data(); }

  void MoveMouse(QWidget* widget, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }

  TScreen main_;
  QPointer<FScreen> view_;
};

TEST_F(FullScreenView, CopiesThePictureStretchedIntoItsBox) {
  EXPECT_TRUE(view_->Timer1->isActive());
  main_.PicD->Picture = QImage(main_.PicD->size(), QImage::Format_RGB32);
  main_.PicD->Picture.fill(QColor(0, 0, 255));
  main_.PicD->Picture.setPixelColor(0, 0, QColor(255, 255, 0));
  view_->Timer1_Timer();
  const QImage copy = view_->FPic1->grab().toImage();
  ASSERT_GT(copy.width(), main_.PicD->width());
  EXPECT_EQ(copy.pixelColor(copy.width() / 2, copy.height() / 2), QColor(0, 0, 255));
  EXPECT_EQ(copy.pixelColor(0, 0), QColor(255, 255, 0));
}

TEST_F(FullScreenView, KeysReachTheMachineAsFromTheMainWindow) {
  QTest::keyPress(main_.PicD, Qt::Key_A);
  const auto pressed_in_window = HW::KeyMatrix;
  QTest::keyRelease(main_.PicD, Qt::Key_A);
  const auto released = HW::KeyMatrix;
  ASSERT_NE(pressed_in_window, released);

  QTest::keyPress(view_->FPic1, Qt::Key_A);
  EXPECT_EQ(HW::KeyMatrix, pressed_in_window);
  QTest::keyRelease(view_->FPic1, Qt::Key_A);
  EXPECT_EQ(HW::KeyMatrix, released);
  EXPECT_TRUE(view_->isVisible());
}

TEST_F(FullScreenView, TheMouseOverThePictureIsTheSamePointOfTheMainPicture) {
  const QSize picture = main_.PicD->size();
  const QSize box = view_->FPic1->size();
  for (const QPointF fraction : {QPointF(1, 1), QPointF(0.5, 0.25), QPointF(0, 0)}) {
    main_.picd_MouseMove(static_cast<float>(fraction.x() * picture.width()),
                         static_cast<float>(fraction.y() * picture.height()));
    const int hi = LightPen::LpenHi, lo = LightPen::LpenLo;
    LightPen::LpenHi = LightPen::LpenLo = -1;
    MoveMouse(view_->FPic1, QPointF(fraction.x() * box.width(), fraction.y() * box.height()));
    EXPECT_EQ(LightPen::LpenHi, hi) << fraction.x() << "," << fraction.y();
    EXPECT_EQ(LightPen::LpenLo, lo) << fraction.x() << "," << fraction.y();
  }
}

TEST_F(FullScreenView, EscReturnsToTheMainWindow) {
  QTest::keyClick(view_->FPic1, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(main_.isVisible());
  EXPECT_TRUE(view_.isNull() || !view_->isVisible());
}

// The background is the main window's surface alone: its border bands, not the picture box or the
// status bar over them.
TEST_F(FullScreenView, BackgroundIsTheBorderBandsWithoutThePictureOrStatusBar) {
  const auto savedBands = Timeline::BorderRows;
  Timeline::BorderRows.fill(0xFF0000);   // blue, as 0x00BBGGRR
  main_.PicD->Picture = QImage(main_.PicD->size(), QImage::Format_RGB32);
  main_.PicD->Picture.fill(Qt::red);
  view_->Timer1_Timer();
  QImage background(view_->size(), QImage::Format_RGB32);
  view_->render(&background, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  const QSize surface = main_.Surface->size();
  const auto at = [&](int x, int y) {
    return background.pixelColor(x * background.width() / surface.width(), y * background.height() / surface.height());
  };
  EXPECT_EQ(at(320, 270), QColor(Qt::blue)) << "the picture is FPic1's alone";
  EXPECT_EQ(at(10, 10), QColor(Qt::blue));
  // Where the status bar lies over the surface, the background shows the surface beneath it.
  const QPoint status = main_.Frame3->geometry().center();
  EXPECT_EQ(at(status.x(), status.y()), status.y() < Timeline::kBorderRows ? QColor(Qt::blue) : QColor(Qt::black))
      << "no status bar";
  Timeline::BorderRows = savedBands;
}

// Esc, and a close the window system sends (Alt+F4, the close message), end the view the same way.
TEST_F(FullScreenView, EveryCloseReturnsToTheMainWindowShownAndFocused) {
  const std::function<void(FScreen&)> closes[] = {
      [](FScreen& view) { QTest::keyClick(view.FPic1, Qt::Key_Escape); },
      [](FScreen& view) { view.close(); },
  };
  for (size_t way = 0; way < std::size(closes); ++way) {
    SCOPED_TRACE(way == 0 ? "Esc" : "window system");
    if (!view_) {
      view_ = new FScreen(&main_);
      view_->show();
      main_.hide();
    }
    view_->FPic1->setFocus();
    closes[way](*view_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view_.isNull()) << "the view is destroyed";
    EXPECT_TRUE(main_.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), main_.PicD);
  }
}

}  // namespace
