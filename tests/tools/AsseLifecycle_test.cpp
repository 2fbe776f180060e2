// The assembler window's life among the tool windows: made hidden by the monitor's Step, shown by
// the View item, and gone with its source when closed.
#include <gtest/gtest.h>

#include <QTextEdit>

#include "display/TScreen.h"
#include "machine/ToolWindows.h"
#include "machine/cpu_fixture.h"
#include "qt_environment.h"

using namespace tvc_test;

namespace {

class AssemblerLifecycle : public CpuFixture {};

TEST_F(AssemblerLifecycle, StepMakesItHiddenViewShowsItAndClosingForgetsTheSource) {
  TScreen screen;
  ToolWindows windows(screen);
  ASSERT_FALSE(windows.assembler);

  windows.monitor.AssemblerDline("0x0000");
  ASSERT_TRUE(windows.assembler);
  EXPECT_FALSE(windows.assembler->isVisible());

  screen.ShowWindow["asse"]();
  EXPECT_TRUE(windows.assembler->isVisible());
  windows.assembler->SetSourceText("nop");
  windows.assembler->close();
  EXPECT_FALSE(windows.assembler);

  screen.ShowWindow["asse"]();
  ASSERT_TRUE(windows.assembler);
  EXPECT_EQ(windows.assembler->SourceText(), "");
  windows.assembler->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
