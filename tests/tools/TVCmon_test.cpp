// The hardware monitor window offscreen: a redraw fills its fields, the log follows its cell and is
// trimmed at its limit, the "Record" box records and shows a stop by a failed write, and closing starts the
// window afresh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "machine/paging.h"
#include "peripherals/fdc_log.h"
#include "peripherals/tape.h"
#include "platform/QtColour.h"
#include "file_size_limit.h"
#include "sound/sound_recording.h"
#include "tools/TVCmon.h"
#include "tools/hw_monitor_fixture.h"
#include "qt_environment.h"

using namespace tvc_test;
using z80::Ports;

namespace {

QColor Background(const QLabel* label) { return label->palette().color(QPalette::Window); }
const QColor kGreen(0, 255, 0);
const QColor kBlack(0, 0, 0);

class HwMonitorWindow : public HwMonitorFixture {
 protected:
  void ShowWindow() {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  TVCmon window_;
};

}  // namespace

TEST_F(HwMonitorWindow, RedrawFillsTheFields) {
  Ports[2] = 0xB0;
  z80::RebuildPageTable();
  Ports[0] = 0x0A;
  Ports[0x60] = 0x45;
  Ports[5] = 0x20;
  Ports[6] = 0x02;
  Ports[0x59] = 0x01;
  HW::CRTCReg[10] = 0x20;
  HW::CRTCReg[15] = 0xAB;
  z80::Mem[0x0B69] = 7;
  Controls::TScreen::xio0 = true;
  Controls::TVCmon::Label120 = "720";
  FDC::LogLine("W 10 08");
  ShowWindow();
  window_.redraw();

  EXPECT_EQ(window_.windowTitle(), "HW Monitor");
  EXPECT_EQ(Background(window_.PageLamps[0][0]), kBlack);   // SYS off, U0 on
  EXPECT_EQ(Background(window_.PageLamps[0][2]), kGreen);
  EXPECT_EQ(Background(window_.PageLamps[2][1]), kGreen);   // U2
  EXPECT_EQ(Background(window_.SelectorLamps[0][0]), kGreen);   // IOM0
  EXPECT_EQ(window_.Label11[15]->text(), "AB");
  EXPECT_EQ(window_.Label11[36]->text(), "171");
  EXPECT_EQ(Background(window_.Label11[10]), QApplication::palette().color(QPalette::Button));
  EXPECT_EQ(Background(window_.Label11[38]), kBlack);
  EXPECT_EQ(window_.Label12->text(), "69");
  EXPECT_EQ(Background(window_.Label12), QColor(248, 0, 254));
  EXPECT_EQ(window_.Label2->text(), "5");
  EXPECT_EQ(Background(window_.Label2), QColor(128, 0, 128));
  EXPECT_EQ(window_.Label19->text(), "16");
  EXPECT_EQ(window_.SoundIt->text(), "32");
  EXPECT_EQ(Background(window_.SoundIt), kGreen);
  EXPECT_EQ(window_.Hz->text(), "47");
  EXPECT_EQ(window_.Baud->text(), "9600");
  EXPECT_EQ(window_.Slots[0]->text(), "Floppy");
  EXPECT_EQ(window_.Slots[3]->text(), "Empty");
  EXPECT_EQ(Background(window_.IntLatch[0]), kBlack);
  EXPECT_EQ(Background(window_.IntLatch[1]), kGreen);
  EXPECT_EQ(window_.Label120->text(), "720");
  ASSERT_EQ(window_.List4->count(), 2);
  EXPECT_EQ(window_.List4->item(0)->text(), "*** FDD command log ***");
  EXPECT_EQ(window_.List4->item(1)->text(), "W 10 08");

  // A baud cell without a rate keeps the last one shown.
  z80::Mem[0x0B69] = 9;
  window_.redraw();
  EXPECT_EQ(window_.Baud->text(), "9600");
}

// The timer trims the log whether or not the window is shown; the hidden window shows nothing new.
TEST_F(HwMonitorWindow, TheListFollowsTheLogThroughItsTrimAndX) {
  EXPECT_TRUE(window_.Timer3->isActive());
  EXPECT_EQ(window_.Timer3->interval(), 20);
  EXPECT_TRUE(window_.Label19->text().isEmpty());

  ShowWindow();
  Controls::TVCmon::List4.clear();
  window_.redraw();
  EXPECT_EQ(window_.List4->count(), 0);
  FDC::LogLine("R 10 80");
  window_.redraw();
  ASSERT_EQ(window_.List4->count(), 1);
  Controls::TVCmon::List4.resize(FDC::kLogLimit, "R 13 00");
  FDC::LogLine("R 13 00");   // one over the limit: the log starts again
  window_.redraw();
  EXPECT_EQ(window_.List4->count(), 0);

  FDC::LogLine("R 10 80");
  window_.redraw();
  QTest::mouseClick(window_.Command1, Qt::LeftButton);
  EXPECT_TRUE(Controls::TVCmon::List4.empty());
  EXPECT_EQ(window_.List4->count(), 0);
}

TEST_F(HwMonitorWindow, RecordBoxRecordsAndStops) {
  EXPECT_FALSE(window_.Check1->isChecked());
  window_.Check1->setChecked(true);
  EXPECT_TRUE(Tape::TapeRecording());
  EXPECT_TRUE(SoundFX::TvcRecording::Active());
  z80::Tstates = 400;
  Tape::TapeOut();
  window_.Check1->setChecked(false);
  EXPECT_FALSE(Tape::TapeRecording());
  ExpectFinished(Tape::kSaveFile, 44 + 6);
  ExpectFinished(SoundFX::kRecordFile, 44);

  std::filesystem::remove(SoundFX::kRecordFile);
  std::filesystem::create_directories(std::filesystem::path(SoundFX::kRecordFile) / "in_the_way");
  window_.Check1->setChecked(true);
  EXPECT_EQ(messages_, std::vector<std::string>{"Wav File create error"});
  EXPECT_TRUE(window_.Check1->isChecked());
  EXPECT_TRUE(Controls::TVCmon::Check1);
  EXPECT_TRUE(Tape::TapeRecording());
}

// When neither file can be made, the box says so and is not left ticked over nothing.
TEST_F(HwMonitorWindow, RecordBoxThatRecordsNothingIsNotTicked) {
  for (const char* blocked : {SoundFX::kRecordFile, Tape::kSaveFile})
    std::filesystem::create_directories(std::filesystem::path(blocked) / "in_the_way");
  window_.Check1->setChecked(true);
  EXPECT_EQ(messages_, std::vector<std::string>{"Wav File create error"});
  EXPECT_FALSE(window_.Check1->isChecked());
  EXPECT_FALSE(Controls::TVCmon::Check1);
  EXPECT_FALSE(Tape::TapeRecording());
  EXPECT_FALSE(SoundFX::TvcRecording::Active());
  window_.redraw();
  EXPECT_FALSE(window_.Check1->isChecked());
  for (const char* blocked : {SoundFX::kRecordFile, Tape::kSaveFile}) std::filesystem::remove_all(blocked);
}

// A write that fails stops both recordings; the next refresh shows the box unchecked, hidden window or not,
// and ticking it again starts afresh.
TEST_F(HwMonitorWindow, RecordBoxShowsARecordingThatAFailedWriteStopped) {
  window_.Check1->setChecked(true);
  ASSERT_TRUE(SoundFX::TvcRecording::Active());
  {
    FileSizeLimit disk(44 + 100);
    SoundFX::TvcRecording::Append(SoundFX::SampleBlock{});
  }
  EXPECT_EQ(messages_, std::vector<std::string>{"record.wav: File too large. The recording has stopped."});
  EXPECT_FALSE(Tape::TapeRecording());
  EXPECT_TRUE(window_.Check1->isChecked());
  window_.redraw();
  EXPECT_FALSE(window_.Check1->isChecked());
  ExpectFinished(SoundFX::kRecordFile, 44);
  EXPECT_EQ(ReadFile(SoundFX::kRecordFile).size(), 44u);

  window_.Check1->setChecked(true);
  EXPECT_TRUE(SoundFX::TvcRecording::Active());
  EXPECT_TRUE(Tape::TapeRecording());
}

// While the SAA1099 window records into "record.wav", the box says so and stays unchecked.
TEST_F(HwMonitorWindow, RecordBoxStaysUncheckedWhileTheOtherRecordingWritesTheFile) {
  SoundFX::MixRecording::Start();
  window_.Check1->setChecked(true);
  EXPECT_EQ(messages_, std::vector<std::string>{SoundFX::kRecordFileTakenByMix});
  EXPECT_FALSE(window_.Check1->isChecked());
  EXPECT_FALSE(Tape::TapeRecording());
  EXPECT_TRUE(SoundFX::MixRecording::Active());
}

// "Int enabled" is the run loop's switch; closing puts the boxes, the log and the disk info back to
// their design values and finishes a recording in progress.
TEST_F(HwMonitorWindow, IntEnabledBoxAndClosing) {
  EXPECT_TRUE(window_.Check3->isChecked());
  window_.Check3->setChecked(false);
  EXPECT_FALSE(Controls::TVCmon::Check3);

  ShowWindow();
  window_.Check1->setChecked(true);
  FDC::LogLine("W 10 08");
  Controls::TVCmon::Label116 = "TVC-DOS";
  window_.redraw();
  window_.close();
  EXPECT_TRUE(Controls::TVCmon::Check3);
  EXPECT_FALSE(window_.Check1->isChecked());
  EXPECT_FALSE(Tape::TapeRecording());
  ExpectFinished(Tape::kSaveFile, 44);
  EXPECT_EQ(Controls::TVCmon::List4, std::vector<std::string>{Controls::TVCmon::kList4Title});
  EXPECT_TRUE(Controls::TVCmon::Label116.empty());
}
