// The YM2413 window offscreen: the frame refresh of labels, rhythm boxes and scopes, the gates,
// the register grid, and closing back to the design values.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>

#include "machine/ports.h"
#include "qt_environment.h"
#include "sound/sound_fixture.h"
#include "sound/ym2413/FYM2413.h"
#include "sound/ym2413/opll_panel.h"
#include "sound/ym2413/ym2413.h"

using namespace tvc_test;

namespace {

class OpllWindow : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    YM2413::OPLLInit();
    hooks::installed.ShowOPLLFrame = [this](bool scopes) { window_.ShowFrame(scopes); };
  }
  void TearDown() override {
    Controls::FYM2413::Check7.fill(true);
    SoundFixture::TearDown();
  }
  static void Reg(uint8_t reg, uint8_t value) {
    z80::PortOut(0x3C, reg);
    z80::PortOut(0x3D, value);
  }
  FYM2413 window_;
};

TEST_F(OpllWindow, SoundingFramesRefreshLabelsRhythmBoxesAndScopes) {
  Reg(0x0E, 0x25);   // rhythm mode, drums 0 and 2
  YM2413::OPLLRender();
  EXPECT_EQ(window_.Label6[0]->text(), "0");   // silent: nothing refreshed
  EXPECT_FALSE(window_.Check1->isChecked());

  Reg(0x13, 0);
  Reg(0x23, 0x19);   // key on, block 4, F-number 256
  Reg(0x33, 0xAF);   // "shynt", volume 15
  YM2413::OPLLRender();
  EXPECT_EQ(window_.Label6[3]->text(), QString::fromStdString(YM2413::FrequencyText(YM2413::OPLLchan[3].Freq)));
  EXPECT_EQ(window_.Label8[3]->text(), "shynt");
  EXPECT_EQ(window_.Label8[0]->text(), "original");
  EXPECT_TRUE(window_.Check1->isChecked());
  EXPECT_TRUE(window_.Check2to6[0]->isChecked());
  EXPECT_FALSE(window_.Check2to6[1]->isChecked());
  EXPECT_TRUE(window_.Check2to6[2]->isChecked());
  const QImage before = window_.Scope[3].toImage();
  EXPECT_EQ(before.pixel(100, 32), QColor(Qt::black).rgb());   // scopes only on the fifth frame

  Reg(0x13, 0x80);   // F-number 384: some samples are non-zero in the first 221
  SoundFX::SndFrame = 4;
  YM2413::OPLLRender();
  const QImage scope = window_.Scope[3].toImage();
  const QRgb green = QColor(0, 255, 0).rgb();
  for (int n : {1, 50, 120, 220}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(scope.pixel(n, YM2413::ScopeY(YM2413::OPLLwave[3 + 9 * n])), green);
  }
  EXPECT_EQ(scope.pixel(221, 32), QColor(Qt::black).rgb());
}

TEST_F(OpllWindow, GatesGridAndClosing) {
  window_.Check7[5]->setChecked(false);
  EXPECT_FALSE(Controls::FYM2413::Check7[5]);
  YM2413::OPLLreg[0x2A] = 17;
  window_.Timer1_Timer();
  EXPECT_EQ(window_.Label1[0x2A]->text(), "17");
  window_.Label1_MouseMove(0x2A);
  EXPECT_EQ(window_.Label5->text(), "2A");

  window_.show();
  window_.close();
  EXPECT_FALSE(window_.isVisible());
  EXPECT_TRUE(Controls::FYM2413::Check7[5]);
  EXPECT_EQ(window_.Label1[0x2A]->text(), "255");
}

}  // namespace
