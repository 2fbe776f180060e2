// The AY-3-8910 window offscreen: frequencies, switches, shape and oscilloscopes from the fifth frame.
#include <gtest/gtest.h>

#include <QLabel>

#include <array>
#include <memory>

#include "qt_environment.h"
#include "sound/ScopePicture.h"
#include "sound/ay8910/T8910.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using namespace m8910;

class Ay8910Window : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    AYview = {};   // no fifth frame recorded yet
  }
};

TEST_F(Ay8910Window, ShowsTheFifthFrameOfABlock) {
  AYInit();
  auto window = std::make_unique<T8910>();
  EXPECT_EQ(window->windowTitle(), "AY-3-8910");
  EXPECT_FALSE(window->Image1->pixmap().isNull());   // the chip's picture
  const QColor face = window->Label5[0]->palette().color(QPalette::Window);
  const int writes[][2] = {{0, 254}, {6, 31}, {8, 15}, {9, 0x1F}, {11, 35}, {13, 9}, {7, 0x2D}};
  for (const auto& w : writes) {
    AYWrite(0x3A, static_cast<uint8_t>(w[0]));
    AYWrite(0x3B, static_cast<uint8_t>(w[1]));
  }
  SoundFX::SndFrame = 3;
  AYRender();
  EXPECT_EQ(window->Label6[0]->text(), "0");
  SoundFX::SndFrame = 4;
  AYRender();
  EXPECT_EQ(window->Label6[0]->text(), "220");
  EXPECT_EQ(window->Label6[1]->text(), "11000");
  EXPECT_EQ(window->Label6[3]->text(), "1804");
  EXPECT_EQ(window->Label6[4]->text(), "100");
  const QColor green(0, 255, 0);
  // R7 0x2D: tone B on, noise B on; the volume of B follows the envelope.
  EXPECT_EQ(window->Label5[0]->palette().color(QPalette::Window), face);
  EXPECT_EQ(window->Label5[1]->palette().color(QPalette::Window), green);
  EXPECT_EQ(window->Label8[1]->palette().color(QPalette::Window), green);
  EXPECT_EQ(window->Label8[2]->palette().color(QPalette::Window), face);
  EXPECT_EQ(window->Label9[1]->palette().color(QPalette::Window), green);
  EXPECT_EQ(window->Label9[0]->palette().color(QPalette::Window), face);
  for (QLabel* shape : window->Label10) EXPECT_EQ(shape->text(), "9");
  EXPECT_EQ(window->Label11->text(), "9");
  const QImage noise = window->Pic1[3]->grab().toImage();
  bool cyan = false;
  for (int x = 0; x < noise.width() && !cyan; ++x)
    for (int y = 0; y < noise.height() && !cyan; ++y) cyan = (noise.pixel(x, y) & 0xFFFFFF) == 0x00FFFF;
  EXPECT_TRUE(cyan);
  window.reset();
  EXPECT_FALSE(ViewUpdated);
  SoundFX::SndFrame = 0;
}

// Made after the chip fell silent, the window's labels and lamps agree with its traces: both show the
// last sounding fifth frame, not the chip's silence.
TEST_F(Ay8910Window, MadeAfterTheSoundStoppedShowsTheLastRecordedFrame) {
  AYInit();
  const int writes[][2] = {{2, 254}, {6, 31}, {9, 0x10}, {11, 35}, {13, 14}, {7, 0x2D}};
  for (const auto& w : writes) {
    AYWrite(0x3A, static_cast<uint8_t>(w[0]));
    AYWrite(0x3B, static_cast<uint8_t>(w[1]));
  }
  SoundFX::SndFrame = 4;
  AYRender();
  AYWrite(0x3A, 7);
  AYWrite(0x3B, 0x3F);   // all off: later frames leave the view alone
  AYRender();
  SoundFX::SndFrame = 0;

  auto window = std::make_unique<T8910>();
  const std::array<const char*, kSources> frequencies = {"11000", "220", "11000", "1804", "100"};
  for (int s = 0; s < kSources; ++s) EXPECT_EQ(window->Label6[s]->text(), frequencies[s]) << s;
  const QColor green(0, 255, 0);
  const QColor face = QPalette().color(QPalette::Button);
  const auto lamp = [](QLabel* label) { return label->palette().color(QPalette::Window); };
  EXPECT_EQ(lamp(window->Label5[1]), green);
  EXPECT_EQ(lamp(window->Label8[1]), green);
  EXPECT_EQ(lamp(window->Label9[1]), green);
  EXPECT_EQ(lamp(window->Label5[0]), face);
  EXPECT_EQ(lamp(window->Label9[2]), face);
  for (QLabel* shape : window->Label10) EXPECT_EQ(shape->text(), "14");
  EXPECT_EQ(window->Label11->text(), "14");
}

}  // namespace
}  // namespace tvc_test
