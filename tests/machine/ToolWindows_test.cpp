// The tool windows as start-up makes them: the earlier build's text monitor that comes and goes with the
// Z80 monitor, and the controls that only the earlier build shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "display/TScreen.h"
#include "display/keyboard.h"
#include "machine/ToolWindows.h"
#include "machine_fixture.h"
#include "qt_environment.h"
#include "tools/ToolLabel.h"

using namespace tvc_test;

namespace {

class Windows : public MachineFixture {
 protected:
  void TearDown() override {
    core::EarlierBuild = false;
    MachineFixture::TearDown();
  }
};

}  // namespace

TEST_F(Windows, EarlierBuildShowsAndHidesBothMonitorsTogether) {
  {
    TScreen screen;
    ToolWindows windows(screen);
    EXPECT_EQ(windows.textMonitor, nullptr);
    EXPECT_FALSE(screen.ShowMonitors);
  }
  core::EarlierBuild = true;
  TScreen screen;
  ToolWindows windows(screen);
  ASSERT_NE(windows.textMonitor, nullptr);
  EXPECT_EQ(windows.textMonitor->windowTitle(), "TVC- (Monitor)");
  EXPECT_TRUE(windows.textMonitor->windowFlags() & Qt::Tool) << "kept out of the task bar";
  ASSERT_TRUE(screen.ShowMonitors);
  for (const bool shown : {true, false, true}) {
    screen.ShowMonitors(shown);
    EXPECT_EQ(windows.monitor.isVisible(), shown);
    EXPECT_EQ(windows.textMonitor->isVisible(), shown);
  }
}

// What each window shows of the controls the current build hides, under both builds.
TEST_F(Windows, OnlyTheEarlierBuildShowsTheHiddenControls) {
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "earlier build" : "current build");
    core::EarlierBuild = earlier;
    TScreen screen;
    ToolWindows windows(screen);
    const auto shown = [](QWidget* control, QWidget* window) { return control->isVisibleTo(window); };
    for (QWidget* control : std::initializer_list<QWidget*>{windows.saa.Check2, windows.saa.Check10,
                                                              windows.saa.Check1[0], windows.saa.Check3[5],
                                                              windows.saa.Command1, windows.saa.Label11})
      EXPECT_EQ(shown(control, &windows.saa), earlier) << control->metaObject()->className();
    EXPECT_EQ(shown(windows.sn76489.Check3, &windows.sn76489), earlier);
    EXPECT_EQ(shown(windows.sn76489.Check1, &windows.sn76489), earlier);
    EXPECT_EQ(shown(windows.tools.Label1[0], &windows.tools), earlier);
    EXPECT_EQ(shown(windows.tools.Label1[63], &windows.tools), earlier);
    EXPECT_EQ(shown(windows.tools.Label3, &windows.tools), earlier);
    EXPECT_EQ(shown(windows.tools.Label2, &windows.tools), earlier);
  }
}

// The earlier build's Tools window shows the code of every key press while it is shown, and a press
// on one of its keys survives what a window manager does with the click: activate the window.
TEST_F(Windows, ToolsWindowFollowsEveryKeyAndLeavesTheFocusWithThePicture) {
  core::EarlierBuild = true;
  TScreen screen;
  ToolWindows windows(screen);
  windows.tools.show();
  screen.show();
  screen.activateWindow();
  screen.PicD->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(screen.PicD->hasFocus());
  for (const int code : {int{'A'}, int{'B'}, 13}) {
    int key = code;
    screen.picd_KeyDown(key, 0);
    EXPECT_EQ(windows.tools.Label2->text(), QString::number(code));
  }

  HW::KeyMatrix.fill(0);
  const auto a = Keyboard::KeyPosition('A');
  ASSERT_TRUE(a);
  QTest::mousePress(windows.tools.Label1[33], Qt::LeftButton);
  windows.tools.activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(HW::KeyMatrix[a->row], a->mask) << "the press is kept";
  EXPECT_EQ(windows.tools.Label2->text(), "65");
  QTest::mouseRelease(windows.tools.Label1[33], Qt::LeftButton);
  EXPECT_EQ(HW::KeyMatrix[a->row], 0);
}
