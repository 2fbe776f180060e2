// The tool windows as start-up makes them: the earlier build's text monitor that comes and goes with the
// Z80 monitor, and the controls that only the earlier build shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "display/TScreen.h"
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
    EXPECT_EQ(shown(windows.sid.Check8, &windows.sid), earlier);
    EXPECT_EQ(shown(windows.sid.Frame5, &windows.sid), earlier);
    for (QWidget* control : std::initializer_list<QWidget*>{windows.hwMonitor.Check1, windows.hwMonitor.Check2,
                                                              windows.hwMonitor.Check3})
      EXPECT_EQ(shown(control, &windows.hwMonitor), earlier) << control->metaObject()->className();
  }
}
