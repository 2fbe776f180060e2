// The cassette window offscreen: its buttons rewind and hand the keyboard back, a double click loads
// a file, the timer drives the counter and the reels, and the second deck cannot be used.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "peripherals/TTape.h"
#include "qt_environment.h"
#include "tape_fixture.h"

namespace tvc_test {
namespace {

// Each test gets a new window over the fixture's folder, with its timer stopped and its keyboard
// hand-back counted instead of performed.
class TTapeWindow : public TapeFixture {
 protected:
  void SetUp() override {
    TapeFixture::SetUp();
    WriteFile("Jatek.wav", Wav({255, 0}));
    // The text file lets the file list be seen to show only the .wav names.
    WriteFile("notes.txt", {});
    tape_ = std::make_unique<TTape>();
    // Reel frames and counter values then depend only on how many times a test calls Timer1_Timer.
    tape_->Timer1->stop();   // the tests tick it themselves
    // FocusScreen becomes a counter, so each button click or file load that hands the keyboard
    // back adds one to focus_returns_.
    tape_->FocusScreen = [this] { ++focus_returns_; };
  }

  void TearDown() override {
    tape_.reset();
    TapeFixture::TearDown();
  }

  QStringList Files() const {
    QStringList names;
    for (int i = 0; i < tape_->File1->count(); ++i) names << tape_->File1->item(i)->text();
    return names;
  }

  std::unique_ptr<TTape> tape_;
  int focus_returns_ = 0;
};

TEST_F(TTapeWindow, StartsAsTheFirstDeckWithTheFilesOfTheCurrentFolder) {
  EXPECT_EQ(tape_->windowTitle(), "TAPE");
  EXPECT_EQ(tape_->Label3->text(), "TVC-1");
  EXPECT_EQ(tape_->Label5->text(), "0000");
  EXPECT_EQ(Files(), (QStringList{"Jatek.wav", "blank.wav"}));
  EXPECT_FALSE(tape_->Frame1->isEnabled());
  EXPECT_TRUE(tape_->Frame2->isEnabled());
}

TEST_F(TTapeWindow, ADoubleClickLoadsTheFileRewoundAndShowsItsName) {
  tape_->File1->itemDoubleClicked(tape_->File1->item(0));
  EXPECT_EQ(tape_->Label3->text(), "jatek.wav");
  // The file's two samples, 255 then 0, read back as 1 then 0, so the first TapeIn after loading
  // sees the start of the tape.
  EXPECT_EQ(Tape::TapeIn(), 1);
  EXPECT_EQ(Tape::TapeIn(), 0);
  EXPECT_EQ(focus_returns_, 1);
}

TEST_F(TTapeWindow, EveryDeckButtonRewindsAndGivesTheKeyboardBack) {
  tape_->File1->itemDoubleClicked(tape_->File1->item(0));
  QPushButton* buttons[] = {tape_->Command1, tape_->Command2, tape_->Command3};
  for (QPushButton* button : buttons) {
    // Two reads move past the first sample; reading 1 again after the click shows the button put
    // the tape back at its start.
    Tape::TapeIn();
    Tape::TapeIn();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Tape::TapeIn(), 1) << button->text().toStdString();
  }
  // Three button clicks plus the double click make four hand-backs.
  EXPECT_EQ(focus_returns_, 4);
  QTest::mouseClick(tape_->Command4, Qt::LeftButton);
  EXPECT_EQ(focus_returns_, 4) << "Command4 does nothing";
}

TEST_F(TTapeWindow, TimerTicksTurnTheReelsAndCountWhileTheMotorRuns) {
  // Port 5 at 0x40 is the value these ticks take as the motor running.
  z80::Ports[5] = 0x40;
  const qint64 standing = tape_->pic4[0]->pixmap().cacheKey();
  for (int i = 0; i < 10; ++i) tape_->Timer1_Timer();   // two frames on
  // Ten ticks turning both reels two frames means one frame per five ticks.
  EXPECT_EQ(tape_->pic4[0]->pixmap().cacheKey(), tape_->Picture3[2].cacheKey());
  EXPECT_EQ(tape_->pic4[1]->pixmap().cacheKey(), tape_->Picture3[2].cacheKey());
  EXPECT_NE(tape_->pic4[0]->pixmap().cacheKey(), standing);
  // With 49 ticks in all the counter still reads "0"; the fiftieth makes it "1", and the label has
  // left its four-digit start-up form.
  for (int i = 0; i < 39; ++i) tape_->Timer1_Timer();
  EXPECT_EQ(tape_->Label5->text(), "0");
  tape_->Timer1_Timer();
  EXPECT_EQ(tape_->Label5->text(), "1");
  QTest::mouseClick(tape_->Command2, Qt::LeftButton);
  tape_->Timer1_Timer();
  EXPECT_EQ(tape_->Label5->text(), "0") << "a button resets the counter";
}

TEST_F(TTapeWindow, TheGreyButtonRefreshesTheFileList) {
  WriteFile("new.wav", {});
  // Hiding the list first shows that the refresh also makes it visible again.
  tape_->File1->hide();
  QTest::mouseClick(tape_->Command9, Qt::LeftButton);
  EXPECT_EQ(Files(), (QStringList{"Jatek.wav", "blank.wav", "new.wav"}));
  EXPECT_FALSE(tape_->File1->isHidden());
}

}  // namespace
}  // namespace tvc_test
