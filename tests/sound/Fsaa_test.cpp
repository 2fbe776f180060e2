// The SAA1099 window offscreen: "Manual" and its editor's timer, the piano keys, the "patch" boxes, the
// "Record" button and what the machine's cells show in the labels and oscilloscopes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "qt_environment.h"
#include "sound/saa1099/Fsaa.h"
#include "sound/saa_fixture.h"
#include "sound/sound_recording.h"

namespace tvc_test {
namespace {

namespace w = Controls::Fsaa;

class FsaaWindow : public SaaFixture {
 protected:
  void SetUp() override {
    SaaFixture::SetUp();
    window_ = std::make_unique<Fsaa>();
  }
  void TearDown() override {
    window_.reset();
    w::Check2 = false;
    SaaFixture::TearDown();
  }
  std::unique_ptr<Fsaa> window_;
};

TEST_F(FsaaWindow, ManualModeWritesTheEditorOnItsTimer) {
  Fsaa& f = *window_;
  EXPECT_EQ(f.windowTitle(), "SAA1099P");
  EXPECT_FALSE(f.Frame1->isEnabled());
  f.HScroll1[0]->setValue(9);
  f.HScroll2[0]->setValue(3);
  f.Check1[0]->setChecked(true);
  f.Check7[1]->setChecked(true);
  f.Timer1_Timer();   // not in manual mode: nothing written
  EXPECT_EQ(saa::SAAamp[0], 0);

  f.Check2->setChecked(true);
  EXPECT_TRUE(w::Check2);
  EXPECT_TRUE(f.Frame1->isEnabled());
  Reg(0, 0x55);   // the machine's write is dropped
  EXPECT_EQ(saa::SAAamp[0], 0);
  f.Timer1_Timer();
  EXPECT_EQ(saa::SAAamp[0], 9);
  EXPECT_EQ(saa::SAAamp[6], 3);
  EXPECT_EQ(saa::SAAen[0], 1);
  EXPECT_EQ(saa::SAAenv[saa::kEnvFields + saa::kEnvEnable], 1);
  EXPECT_EQ(saa::SAAenv[saa::kEnvFields + saa::kEnvMode], 7);   // envelope 1's default
  EXPECT_EQ(saa::SAAallOn, 1);                                  // "All out enable" is checked

  f.Check2->setChecked(false);
  EXPECT_FALSE(w::Check2);
  EXPECT_FALSE(f.Frame1->isEnabled());
  Reg(0, 0x55);
  EXPECT_EQ(saa::SAAamp[0], 5);
}

TEST_F(FsaaWindow, PianoKeySetsChannel0) {
  window_->bil_Click(9);    // "A" (the keys are hidden in this build)
  EXPECT_EQ(window_->HScroll3[0]->value(), 3);
  EXPECT_EQ(window_->HScroll4[0]->value(), 227);
  window_->bil_Click(12);     // the upper "C"
  EXPECT_EQ(window_->HScroll3[0]->value(), 4);
  EXPECT_EQ(window_->HScroll4[0]->value(), 33);
}

TEST_F(FsaaWindow, PatchBoxesAndCircuitBox) {
  window_->Check11->setChecked(false);
  EXPECT_FALSE(w::Check11);
  window_->Check12->setChecked(false);
  EXPECT_FALSE(w::Check12);
  window_->show();
  window_->Check10->setChecked(true);
  EXPECT_FALSE(window_->Frame1->isVisible());
  window_->Check10->setChecked(false);
  EXPECT_TRUE(window_->Frame1->isVisible());
}

TEST_F(FsaaWindow, RecordButtonTakesItsColours) {
  const auto colour = [this] { return window_->Command1->palette().color(QPalette::Button); };
  EXPECT_EQ(colour(), QColor(0xFF, 0xC0, 0xC0));
  window_->Command1_Click();
  EXPECT_EQ(colour(), QColor(Qt::white));
  window_->Command1_Click();
  EXPECT_EQ(colour(), QColor(Qt::red));
  EXPECT_TRUE(SoundFX::MixRecording::Active());
  window_->Command1_Click();
  EXPECT_FALSE(SoundFX::MixRecording::Active());
}

// A recording that a failed write stopped shows white at the next tick; one that cannot start stays white.
TEST_F(FsaaWindow, RecordButtonShowsAFailedRecordingWhite) {
  std::vector<std::string> messages;
  hooks::installed.ShowMessage = [&](const std::string& text, const std::string&, hooks::MessageIcon) {
    messages.push_back(text);
  };
  const auto colour = [this] { return window_->Command1->palette().color(QPalette::Button); };
  window_->Command1_Click();
  window_->Command1_Click();
  ASSERT_EQ(colour(), QColor(Qt::red));
  {
    FileSizeLimit disk(44 + 100);
    SoundFX::MixRecording::Append(SoundFX::WavBlock{});
  }
  EXPECT_EQ(messages, std::vector<std::string>{"record.wav: File too large. The recording has stopped."});
  window_->Timer1_Timer();
  EXPECT_EQ(colour(), QColor(Qt::white));

  messages.clear();
  std::filesystem::remove(SoundFX::kRecordFile);
  std::filesystem::create_directories(std::filesystem::path(SoundFX::kRecordFile) / "in_the_way");
  window_->Command1_Click();
  EXPECT_EQ(messages, std::vector<std::string>{"Cannot create record.wav: Is a directory"});
  EXPECT_EQ(colour(), QColor(Qt::white));
  EXPECT_FALSE(SoundFX::MixRecording::Active());
}

TEST_F(FsaaWindow, TimerShowsTheLabelsAndRedrawnScopes) {
  Tone(0, 3, 227, 15, 15);
  Reg(24, 6 << 1);
  SoundFX::SndFrame = 4;
  saa::SAARender();
  w::Label11 = "5";
  window_->Timer1_Timer();
  EXPECT_EQ(window_->Label8->text(), "/|_______");
  EXPECT_EQ(window_->Label11->text(), "5");
  const QImage scope = window_->Pic1[0]->pixmap().toImage();
  for (int b = 0; b < 120; ++b) {
    ASSERT_EQ(scope.pixelColor(b, w::Pic1[0][b]), QColor(Qt::green)) << b;
  }
  EXPECT_EQ(scope.pixelColor(60, 10), QColor(Qt::black));

  // As drawn on the screen: black with the green trace, though the frame around it is disabled.
  ASSERT_FALSE(window_->Frame1->isEnabled());
  const QImage shown = window_->Pic1[0]->grab().toImage();
  EXPECT_EQ(shown.pixelColor(60, 10), QColor(Qt::black));
  for (int b = 0; b < 120; b += 17) EXPECT_EQ(shown.pixelColor(b, w::Pic1[0][b]), QColor(Qt::green)) << b;
}

}  // namespace
}  // namespace tvc_test
