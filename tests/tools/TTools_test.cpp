// The Tools window offscreen: the page calculator's labels and colours, the hidden on-screen keys,
// the key-code label, and closing back to the design values.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "machine/controls.h"
#include "machine/state.h"
#include "display/keyboard.h"
#include "tools/TTools.h"
#include "tools/ToolLabel.h"
#include "qt_environment.h"

namespace {

QColor Background(const QLabel* label) { return label->palette().color(QPalette::Window); }

const QColor kGreen(0, 192, 0);

}  // namespace

TEST(ToolsWindow, ChoicesShowThePort2ValueAndTheirColours) {
  TTools tools;
  EXPECT_EQ(tools.windowTitle(), "Tools");
  EXPECT_EQ(tools.Label4->text(), "0");
  EXPECT_EQ(Background(tools.U0[0]), kGreen);
  EXPECT_EQ(Background(tools.U3[3]), QColor(Qt::black));
  EXPECT_EQ(tools.U0[3]->text(), "U3**");
  EXPECT_EQ(tools.U1[1]->text(), "VID*");

  z80::Ports[2] = 0xB0;   // whatever an earlier test left: the calculator must not change it
  tools.show();
  for (ToolLabel* choice : {tools.U0[3], tools.U1[1], tools.U2[1], tools.U3[3]})
    QTest::mouseClick(choice, Qt::LeftButton);
  EXPECT_EQ(tools.Label4->text(), "252");
  EXPECT_EQ(Background(tools.U0[3]), kGreen);
  EXPECT_EQ(Background(tools.U0[0]), QColor(Qt::black));
  EXPECT_EQ(Background(tools.U3[3]), kGreen);
  EXPECT_EQ(z80::Ports[2], 0xB0);   // only shown, never written
}

// The keys are hidden in this build but work as the main window's keys; the key-code label shows the
// code of the last key pressed, and closing forgets it.
TEST(ToolsWindow, OnScreenKeysPressTheTvcKeyboard) {
  TTools tools;
  EXPECT_EQ(tools.Label1[33]->text(), "A");
  EXPECT_EQ(tools.Label3->text(), "Enter");
  tools.show();
  EXPECT_FALSE(tools.Label1[33]->isVisible());
  EXPECT_FALSE(tools.Label2->isVisible());
  EXPECT_EQ(tools.Label2->text(), "Label2");

  HW::KeyMatrix.fill(0);
  const auto a = Keyboard::KeyPosition('A');
  ASSERT_TRUE(a);
  QTest::mousePress(tools.Label1[33], Qt::LeftButton);
  EXPECT_EQ(HW::KeyMatrix[a->row], a->mask);
  QTest::mouseRelease(tools.Label1[33], Qt::LeftButton);
  EXPECT_EQ(HW::KeyMatrix[a->row], 0);

  tools.hide();
  tools.show();
  EXPECT_EQ(tools.Label2->text(), "65");
  tools.close();
  EXPECT_TRUE(Controls::TTools::Label2.empty());
  tools.show();
  EXPECT_EQ(tools.Label2->text(), "Label2");
}
