// The full-screen view offscreen: its background is the main window's border bands alone, and every
// way of closing it brings the main window back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <functional>

#include "display/FScreen.h"
#include "display/TScreen.h"
#include "display/timeline.h"
#include "qt_environment.h"

namespace {

constexpr uint32_t kBlueBand = 0xFF0000;   // 0x00BBGGRR

class FullScreenView : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Timeline::BorderRows;
    Timeline::BorderRows.fill(kBlueBand);
    screen_.show();
    screen_.PicD->Picture = QImage(screen_.PicD->size(), QImage::Format_RGB32);
    screen_.PicD->Picture.fill(Qt::red);
    full_ = new FScreen(&screen_);   // as "FullScreen" opens it
    full_->show();
    screen_.hide();
    full_->FPic1->setFocus();
  }
  void TearDown() override {
    delete full_.data();
    Timeline::BorderRows = saved_;
  }

  TScreen screen_;
  QPointer<FScreen> full_;
  decltype(Timeline::BorderRows) saved_{};
};

TEST_F(FullScreenView, BackgroundIsTheBorderBandsWithoutThePictureOrStatusBar) {
  full_->Timer1_Timer();
  QImage background(full_->size(), QImage::Format_RGB32);
  full_->render(&background, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  // The main window's picture box and status bar lie at these points of its surface.
  const QSize surface = screen_.Surface->size();
  const auto at = [&](int x, int y) {
    return background.pixelColor(x * background.width() / surface.width(), y * background.height() / surface.height());
  };
  EXPECT_EQ(at(320, 270), QColor(Qt::blue)) << "the picture is FPic1's alone";
  EXPECT_EQ(at(10, 10), QColor(Qt::blue));
  EXPECT_EQ(at(320, 590), QColor(Qt::black)) << "below the bands, no status bar";

  const QImage picture = full_->FPic1->grab().toImage();
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::red));
}

// Esc, and a close the window system sends (Alt+F4, the close message), end the view the same way.
TEST_F(FullScreenView, EveryCloseReturnsToTheMainWindowShownAndFocused) {
  const std::function<void(FScreen&)> closes[] = {
      [](FScreen& full) { QTest::keyClick(full.FPic1, Qt::Key_Escape); },
      [](FScreen& full) { full.close(); },
  };
  for (size_t way = 0; way < std::size(closes); ++way) {
    SCOPED_TRACE(way == 0 ? "Esc" : "window system");
    if (!full_) {
      full_ = new FScreen(&screen_);
      full_->show();
      screen_.hide();
      full_->FPic1->setFocus();
    }
    closes[way](*full_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(full_.isNull()) << "the view is destroyed";
    EXPECT_TRUE(screen_.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), screen_.PicD);
  }
}

}  // namespace
