// The hidden sound output window offscreen: its controls and the "Osc" drawing of each handed block.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "qt_environment.h"
#include "sound/BlockScopePicture.h"
#include "sound/FDXFWindow.h"
#include "sound/fdxf.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

// Resets the static state that FDXF keeps between windows (the request counter, the "Osc" flag and
// the drawn pictures), so each test starts from zero and a drawing left by one test cannot pass
// the next.
class SoundOutputWindow : public SoundFixture {
 protected:
  void TearDown() override {
    FDXF::TextR = 0;
    FDXF::Check7 = false;
    FDXF::Scopes = {};
    SoundFixture::TearDown();
  }
};

TEST_F(SoundOutputWindow, CountsEveryRequestAndDrawsBothChannelsWhileOscIsChecked) {
  // Zeroed before the window is built, so its TextR box starts at "0".
  FDXF::TextR = 0;
  FDXFWindow window;
  EXPECT_EQ(window.windowTitle(), "Vanechor");
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.cmdStartPlay->text(), "Play");
  EXPECT_EQ(window.Cstop->text(), "Stop");
  EXPECT_FALSE(window.TextR->isEnabled());
  EXPECT_EQ(window.TextR->text(), "0");
  EXPECT_EQ(window.Check7->text(), "Osc");
  EXPECT_FALSE(window.Check7->isChecked());
  EXPECT_EQ(window.Check7->parentWidget(), window.Frame1);

  SoundFX::MixBuf.fill(0);
  FDXF::ForceNeedWavData();   // "Osc" off: counted, not drawn
  EXPECT_EQ(window.TextR->text(), "1");
  EXPECT_TRUE(FDXF::Scopes.PL.empty());

  // Even bytes feed the left channel and odd bytes the right; left byte i holds i mod 256, right
  // is always 255.
  for (size_t i = 0; i < SoundFX::MixBuf.size(); i += 2) {
    SoundFX::MixBuf[i] = static_cast<uint8_t>(i);        // left
    SoundFX::MixBuf[i + 1] = static_cast<uint8_t>(255);  // right
  }
  window.Check7->click();
  FDXF::ForceNeedWavData();
  EXPECT_EQ(window.TextR->text(), "2");
  // Point p draws pair p, so x = p / 10 and y = 62 - left / 4. For point 100 that is byte 200, x
  // 10, y 62 - 50 = 12. For point 2204 it is byte 4408 mod 256 = 56, x 220.4, y 48.
  ASSERT_EQ(FDXF::Scopes.PL.size(), 2205u);
  ASSERT_EQ(FDXF::Scopes.PR.size(), 2205u);
  const struct {
    size_t point;
    float x, left;
  } cases[] = {{0, 0, 0}, {1, 0.1f, 2}, {100, 10, 200}, {2204, 220.4f, 4408 % 256}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(FDXF::Scopes.PL[c.point].x, c.x);
    EXPECT_FLOAT_EQ(FDXF::Scopes.PL[c.point].y, 62.0f - c.left / 4.0f);
    // The constant right byte 255 gives y = 62 - 63.75 = -1.75 at every point.
    EXPECT_FLOAT_EQ(FDXF::Scopes.PR[c.point].y, 62.0f - 255 / 4.0f);
  }

  window.Check7->click();   // off again: the pictures keep the last drawing
  SoundFX::MixBuf.fill(0);
  FDXF::ForceNeedWavData();
  // Still the earlier trace although MixBuf is now all zeros, so with "Osc" off the request is
  // counted but nothing is redrawn.
  EXPECT_FLOAT_EQ(FDXF::Scopes.PR[0].y, 62.0f - 255 / 4.0f);
}

}  // namespace
}  // namespace tvc_test
