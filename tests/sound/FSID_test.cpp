// The SID window offscreen: a sounding frame's register display and scopes, the gates, "Exp", "WR", the file
// list driving the dump player, and closing back to the design values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/QtPictures.h"
#include "qt_environment.h"
#include "sound/ScopePicture.h"
#include "sound/sid/FSID.h"
#include "sound/sid_fixture.h"

using namespace tvc_test;
using namespace MSID;

namespace {

class SidWindow : public SidFixture {
 protected:
  void SetUp() override {
    SidFixture::SetUp();
    window_ = std::make_unique<FSID>();
  }
  void TearDown() override {
    window_.reset();
    SidFixture::TearDown();
  }
  std::unique_ptr<FSID> window_;
};

bool HasColour(QWidget* picture, QRgb colour) {
  const QImage image = picture->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

TEST_F(SidWindow, SoundingFrameShowsTheRegistersAndScopes) {
  EXPECT_EQ(window_->windowTitle(), "SID_6581");
  EXPECT_EQ(window_->Label22->text(), ",,,");
  Voice(0, 8660, 0x41, 0x12, 0x34, 2048);
  Reg(0x17, 0x01);
  Reg(0x18, 0x1F);
  SIDRender();
  EXPECT_EQ(window_->Label3[0]->text(), "1000");
  EXPECT_EQ(window_->Label5[0]->text(), "1234");
  EXPECT_EQ(window_->Label5[3]->text(), "2");   // the 8 ms attack is over: decay
  EXPECT_EQ(window_->Label7[0]->text(), "2048");
  EXPECT_EQ(window_->Label14->text(), "15");
  EXPECT_EQ(window_->Label22->text(), "Low");
  EXPECT_EQ(window_->HScroll6->value(), 20);
  EXPECT_EQ(window_->Label9[0]->palette().color(QPalette::Window), QColor(255, 0, 0));     // pulse
  EXPECT_EQ(window_->Label8[0]->palette().color(QPalette::Window), QColor(0, 255, 255));   // noise clear
  EXPECT_EQ(window_->Label13[0]->palette().color(QPalette::Window), QColor(255, 0, 0));    // filtered
  EXPECT_TRUE(HasColour(window_->Pic1[0], qRgb(0, 255, 0)));

  Reg(0x18, 0x7F);   // mode 7: "Mode:" keeps its text
  SIDRender();
  EXPECT_EQ(window_->Label22->text(), "Low");

  Reg(0x17, 0x00);   // unfiltered, so no carried filter state sounds on
  window_->Check9[0]->setChecked(false);   // the gate box silences voice 1
  SIDRender();
  EXPECT_TRUE(std::all_of(SIDout.begin(), SIDout.end(), [](int16_t s) { return s == 0; }));
}

// "Freq:", "ADSR" and "PWM" stand left of the voice frames, each level with the row of numbers it names;
// the chip's picture is shown.
TEST_F(SidWindow, CaptionsStandBesideTheirRowsAndTheChipIsPictured) {
  window_->show();
  QApplication::processEvents();
  const struct {
    QLabel* caption;
    QLabel* row;
  } rows[] = {{window_->Label2, window_->Label3[0]}, {window_->Label4, window_->Label5[0]},
              {window_->Label6, window_->Label7[0]}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.caption->text().toStdString());
    const QRect caption(r.caption->mapTo(window_.get(), QPoint()), r.caption->size());
    const QRect row(r.row->mapTo(window_.get(), QPoint()), r.row->size());
    EXPECT_TRUE(r.caption->isVisible());
    EXPECT_LE(std::abs(caption.center().y() - row.center().y()), 1);
    EXPECT_LE(caption.right(), window_->Frame2[0]->mapTo(window_.get(), QPoint()).x());
  }
  ASSERT_FALSE(window_->Image1->pixmap().isNull());
  EXPECT_EQ(window_->Image1->pixmap().toImage(), pictures::Chip("SID 6581", 28).toImage());
}

TEST_F(SidWindow, ExpAndTheWriteButton) {
  EXPECT_TRUE(window_->Frame4->isHidden());
  window_->Check8->setChecked(true);
  window_->Check8_Click();
  EXPECT_FALSE(window_->Frame4->isHidden());

  window_->Text2->setText("54296");
  window_->Text3->setText("15");
  window_->Command1_Click();
  EXPECT_EQ(SIDreg[0x18], 15);

  std::vector<std::string> messages;
  hooks::installed.ShowMessage = [&](const std::string& text, const std::string&, hooks::MessageIcon) {
    messages.push_back(text);
  };
  window_->Text3->setText("loud");
  window_->Command1_Click();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(SIDreg[0x18], 15);
}

TEST_F(SidWindow, FileListDrivesThePlayerAndClosingRestoresTheDesign) {
  {
    std::ofstream out("a.dmp", std::ios::binary);
    for (int r = 0; r < 25; ++r) out.put(static_cast<char>(r == 0x18 ? 0x0F : r));
  }
  std::ofstream("b.dmp", std::ios::binary).write(std::string(25, '\x01').data(), 25);
  window_->Option3->click();
  ASSERT_EQ(window_->File1->count(), 2);
  EXPECT_EQ(window_->File1->currentItem()->text(), "a.dmp");
  SIDRender();
  EXPECT_EQ(SIDreg[0x18], 0x0F);

  window_->Label25->setText("7");
  window_->File1->setCurrentRow(1);
  window_->File1_Click();
  EXPECT_EQ(window_->Label25->text(), "0");
  EXPECT_EQ(Controls::FSID::File1FileName, "b.dmp");
  SIDRender();
  EXPECT_EQ(SIDreg[0x18], 1);

  window_->Check9[2]->setChecked(false);
  window_->close();
  EXPECT_EQ(Controls::FSID::File1Pattern, Controls::FSID::kDesignPattern);
  EXPECT_TRUE(Controls::FSID::File1FileName.empty());
  EXPECT_TRUE(Controls::FSID::Check9[2]);
  EXPECT_EQ(window_->File1->count(), 0);
  EXPECT_EQ(DumpInput::Current.kind, DumpInput::Kind::Binary);   // playback stops, the dump stays open
}

// Arrow keys move the selection as a click does; the list's own refresh is no selection.
TEST_F(SidWindow, KeyboardMovesInTheFileListPlayTheNewFile) {
  std::ofstream("a.dmp", std::ios::binary).write(std::string(25, '\x02').data(), 25);
  std::ofstream("b.dmp", std::ios::binary).write(std::string(25, '\x01').data(), 25);
  window_->Option3->click();
  window_->Label25->setText("7");
  window_->Option3->click();   // refreshes the list around the selection the player holds
  EXPECT_EQ(window_->Label25->text(), "7");
  EXPECT_EQ(Controls::FSID::File1FileName, "a.dmp");

  QTest::keyClick(window_->File1, Qt::Key_Down);
  EXPECT_EQ(Controls::FSID::File1FileName, "b.dmp");
  EXPECT_EQ(window_->Label25->text(), "0");
  EXPECT_EQ(window_->File1->currentItem()->text(), "b.dmp");
  SIDRender();
  EXPECT_EQ(SIDreg[0x18], 1);
  QTest::keyClick(window_->File1, Qt::Key_Up);
  EXPECT_EQ(Controls::FSID::File1FileName, "a.dmp");
}

}  // namespace
