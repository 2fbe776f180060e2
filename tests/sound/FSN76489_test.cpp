// The SN76489 window offscreen: "Manual" and "Circuit", the editor's timer, and the oscilloscopes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include <memory>

#include "qt_environment.h"
#include "sound/ScopePicture.h"
#include "sound/sn76489/FSN76489.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using namespace Sn76489;

// Builds a fresh window over freshly initialised channels. The window is destroyed before the
// manual flag is cleared, so no live window outlives the shared state it mirrors.
class Sn76489Window : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    SNchan = {};
    SNInit();
    // The flag mirrors the "Manual" box, so it is cleared before construction and the window
    // starts with the editor disabled.
    Controls::FSN76489::Check3 = false;
    window_ = std::make_unique<FSN76489>();
  }
  void TearDown() override {
    window_.reset();
    Controls::FSN76489::Check3 = false;
    SoundFixture::TearDown();
  }

  // Sets the box and runs its click handler, which copies the state into
  // Controls::FSN76489::Check3 and enables or disables Frame1.
  void SetManual(bool on) {
    window_->Check3->setChecked(on);
    window_->Check3_Click();
  }

  std::unique_ptr<FSN76489> window_;
};

// Compares RGB only, masking off alpha, over the widget as it renders.
bool HasColour(QWidget* picture, QRgb colour) {
  const QImage image = picture->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

TEST_F(Sn76489Window, ManualEnablesTheEditorAndDropsTheMachinesWrites) {
  EXPECT_EQ(window_->windowTitle(), "SN76489");
  EXPECT_FALSE(window_->Image1->pixmap().isNull());   // the chip's picture
  EXPECT_FALSE(window_->Frame1->isEnabled());
  SetManual(true);
  EXPECT_TRUE(Controls::FSN76489::Check3);
  EXPECT_TRUE(window_->Frame1->isEnabled());
  EXPECT_EQ(window_->Frame1->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
  // 0x90 sets channel 0's attenuation to 0 on this chip. The attenuation stays 15, so in manual
  // mode the machine's write is dropped.
  SNOut(0x30, 0x90);
  EXPECT_EQ(SNchan[0].Att, 15);
  SetManual(false);
  EXPECT_FALSE(Controls::FSN76489::Check3);
  EXPECT_FALSE(window_->Frame1->isEnabled());

  window_->Check1->setChecked(true);   // "Circuit" hides the editor's frame
  window_->Check1_Click();
  EXPECT_TRUE(window_->Frame1->isHidden());
  window_->Check1->setChecked(false);
  window_->Check1_Click();
  EXPECT_FALSE(window_->Frame1->isHidden());
}

TEST_F(Sn76489Window, TimerWritesTheEditorOnlyInManualMode) {
  // Outside manual mode the timer writes nothing: the period stays 0 and its label reads "0".
  window_->Timer1_Timer();
  EXPECT_EQ(TonePeriod(0), 0);
  EXPECT_EQ(window_->Label6[0]->text(), "0");

  SetManual(true);
  window_->HScroll3[1]->setValue(1000);   // period 24
  window_->HScroll4[1]->setValue(12);
  window_->HScroll3[3]->setValue(2);
  window_->Check2->setChecked(true);
  window_->Timer1_Timer();
  EXPECT_EQ(TonePeriod(0), 358);
  EXPECT_EQ(window_->Label6[0]->text(), "312");
  EXPECT_EQ(TonePeriod(1), 24);
  EXPECT_EQ(window_->Label6[1]->text(), "4660");
  // The volume scroll is inverted: 12 becomes attenuation 15 - 12 = 3.
  EXPECT_EQ(SNchan[1].Att, 3);
  EXPECT_EQ(SNchan[0].Att, 15);
  // The noise scroll value 2 sets the rate bits, and the checked Check2 sets feedback 4.
  EXPECT_EQ(SNchan[kNoise].Hi, 2);
  EXPECT_EQ(SNchan[kNoise].Fb, 4);
  EXPECT_EQ(window_->Label6[3]->text(), "0");
}

TEST_F(Sn76489Window, OscilloscopesShowTheFifthFrame) {
  SNWrite(0x30, 0x85);
  SNWrite(0x30, 0x10);
  SNWrite(0x30, 0x90);
  EXPECT_FALSE(HasColour(window_->Pic1[0], qRgb(0, 255, 0)));
  // Frame index 4, the fifth frame, is the one on which the scopes are drawn.
  SoundFX::SndFrame = 4;
  SNRender();
  EXPECT_TRUE(HasColour(window_->Pic1[0], qRgb(0, 255, 0)));
  window_.reset();   // a closed window is no longer told
  SNRender();
  // With the window gone, a render on the fifth frame draws no scope.
  EXPECT_FALSE(ScopeDrawn);
}

}  // namespace
}  // namespace tvc_test
