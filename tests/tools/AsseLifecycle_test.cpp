// The assembler window's life among the tool windows: made hidden by the monitor's Step and shown by
// the View item (closing it is among the tool windows' close cases).
#include <gtest/gtest.h>

#include <QTextEdit>

#include "display/TScreen.h"
#include "machine/ToolWindows.h"
#include "machine/cpu_fixture.h"
#include "qt_environment.h"

using namespace tvc_test;

namespace {

class AssemblerLifecycle : public CpuFixture {};

TEST_F(AssemblerLifecycle, StepMakesItHiddenAndViewShowsIt) {
  TScreen screen;
  ToolWindows windows(screen);
  ASSERT_FALSE(windows.assembler.Existing());

  windows.monitor.AssemblerDline("0x0000");
  ASSERT_TRUE(windows.assembler.Existing());
  EXPECT_FALSE(windows.assembler->isVisible());

  screen.ShowWindow["asse"]();
  EXPECT_TRUE(windows.assembler->isVisible());
}

}  // namespace
