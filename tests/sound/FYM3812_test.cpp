// The YM3812 window offscreen: the patch boxes and editor write the chip, the note keys, "reset", the
// gates and the pass-through cells, the grid, and closing back to the design values.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

#include "machine/hooks.h"
#include "qt_environment.h"
#include "sound/sound_fixture.h"
#include "sound/ym3812/FYM3812.h"
#include "sound/ym3812/ym3812.h"

using namespace tvc_test;

namespace {

class OplWindow : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    YM3812::OPLInit();
  }
  void TearDown() override {
    Controls::FYM3812::Check1.fill(true);
    Controls::FYM3812::Check3 = false;
    SoundFixture::TearDown();
  }
  FYM3812 window_;
};

TEST_F(OplWindow, PatchBoxesLoadOnEnterAndEveryEditorChangeRewritesThePatch) {
  window_.Text1[3]->setText("0");   // any box; "0" and "00" are the same byte
  QTest::keyClick(window_.Text1[3], Qt::Key_Return);
  const std::pair<int, int> expected[] = {{0x01, 0x20}, {0xBD, 0xC0}, {0x20, 0x01}, {0x23, 0x11}, {0x40, 0x97},
                                          {0x43, 0x3F}, {0xC0, 0x00}, {0x60, 0x6D}, {0x80, 0xDF}, {0x63, 0x3E},
                                          {0x83, 0x19}, {0xE0, 0x00}, {0xE3, 0x00}};
  for (auto [reg, value] : expected) EXPECT_EQ(YM3812::OPLreg[reg], value) << reg;
  EXPECT_EQ(window_.HScroll1[1]->value(), 40);

  YM3812::OPLreg[0xBD] = 0;
  window_.HScroll1[16]->setValue(63);   // the carrier's total level: not in the patch text
  EXPECT_EQ(YM3812::OPLreg[0x43], 0x00);
  EXPECT_EQ(YM3812::OPLreg[0xBD], 0xC0);
  window_.Check2[2]->setChecked(true);   // modulator "tremolo"
  EXPECT_EQ(YM3812::OPLreg[0x20], 0x81);

  // A box that is no byte: a message, and the editor keeps what it had.
  std::vector<std::string> messages;
  hooks::installed.ShowMessage = [&](const std::string& text, const std::string&, hooks::MessageIcon) {
    messages.push_back(text);
  };
  window_.Text1[0]->setText("123");
  QTest::keyClick(window_.Text1[0], Qt::Key_Enter);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(window_.Check2[2]->isChecked());
}

TEST_F(OplWindow, NoteKeysResetAndGrid) {
  window_.Picture1->setFocus();
  QTest::keyPress(window_.Picture1, Qt::Key_G, Qt::NoModifier);
  EXPECT_EQ(YM3812::OPLreg[0xA0], 171);
  EXPECT_EQ(YM3812::OPLreg[0xB0], 0x30);
  QTest::keyRelease(window_.Picture1, Qt::Key_G, Qt::NoModifier);
  EXPECT_EQ(YM3812::OPLreg[0xB0], 0x10);

  YM3812::OPLreg[255] = 9;
  YM3812::OPLreg[7] = 9;
  window_.Command1->click();
  EXPECT_EQ(YM3812::OPLreg[7], 0);
  EXPECT_EQ(YM3812::OPLreg[255], 9);

  YM3812::OPLreg[0x35] = 77;
  window_.Timer1_Timer();
  EXPECT_EQ(window_.Label1[0x35]->text(), "77");
  EXPECT_EQ(window_.Label1[250]->text(), "255");
  window_.Label1_MouseMove(0xBD);
  EXPECT_EQ(window_.Label5->text(), "BD");
}

TEST_F(OplWindow, ControlsWriteTheirCellsAndClosingRestoresTheDesignValues) {
  window_.Check1[4]->setChecked(false);
  window_.Text2->setText("544");
  window_.Text1[0]->setText("ff");
  EXPECT_FALSE(Controls::FYM3812::Check1[4]);
  EXPECT_EQ(Controls::FYM3812::Text2, "544");
  YM3812::OPLreg[0x20] = 0x42;

  window_.show();
  window_.close();
  EXPECT_FALSE(window_.isVisible());
  EXPECT_TRUE(window_.Check1[4]->isChecked());
  EXPECT_TRUE(Controls::FYM3812::Check1[4]);
  EXPECT_EQ(Controls::FYM3812::Text2, "896");
  EXPECT_FALSE(Controls::FYM3812::Check3);
  EXPECT_EQ(window_.Text1[0]->text(), "21");
  EXPECT_EQ(YM3812::OPLreg[0x20], 0x42);   // the chip keeps its state
}

// Checking the box, or typing while it is checked, checks the number; a refusal is said once.
TEST_F(OplWindow, DirectPortIsCheckedWhenTheBoxOrItsTextChanges) {
  std::vector<std::string> messages;
  hooks::installed.ShowMessage = [&](const std::string& text, const std::string&, hooks::MessageIcon) {
    messages.push_back(text);
  };
  window_.Text2->setText("70000");
  EXPECT_TRUE(messages.empty()) << "unchecked: nothing is written";
  window_.Check3->setChecked(true);
  EXPECT_EQ(messages.size(), 1u);
  QTest::keyClick(window_.Text2, Qt::Key_0);
  EXPECT_EQ(messages.size(), 1u);
  window_.Check3->setChecked(false);
  window_.Text2->setText("-1");
  window_.Check3->setChecked(true);
  EXPECT_EQ(messages.size(), 2u);
  window_.Check3->setChecked(false);
  hooks::installed.ShowMessage = nullptr;
}

}  // namespace