// The error simulator window offscreen: each control sets the cell the screen refresh reads, and
// closing resets the window's own controls while the switch and the mask stay in force.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include "machine/controls.h"
#include "machine/paging.h"
#include "tools/ErrorSim.h"
#include "tools/error_sim.h"
#include "qt_environment.h"

namespace {

class ErrorSimForm : public ::testing::Test {
 protected:
  void TearDown() override {
    ErrorSim::ErrorSimOn = 0;
    z80::RebuildPageTable();
    ErrorSim::BitMask = 0;
    ErrorSim::Unload();
  }
};

}  // namespace

TEST_F(ErrorSimForm, ControlsSetTheSimulatorsCells) {
  namespace E = Controls::ErrorSim;
  ErrorSimWindow window;
  EXPECT_EQ(window.windowTitle(), "Error simulation");
  EXPECT_TRUE(window.Option1[0]->isChecked());
  window.show();

  window.CH0[0]->click();
  window.CH0[7]->click();
  EXPECT_EQ(ErrorSim::BitMask, 0x81);
  window.CH0[0]->click();
  EXPECT_EQ(ErrorSim::BitMask, 0x80);
  window.Check1->click();
  EXPECT_EQ(ErrorSim::ErrorSimOn, 1);
  window.Option1[2]->click();
  EXPECT_EQ(E::Option1, 2);
  window.Option1[1]->click();
  EXPECT_EQ(E::Option1, 1);
  window.Check3->click();
  window.Check5->click();
  EXPECT_TRUE(E::Check3 && E::Check5);
  EXPECT_FALSE(E::Check2 || E::Check4);
  window.Check1->click();
  EXPECT_EQ(ErrorSim::ErrorSimOn, 0);
}

// Closing leaves the faults running with the old mask in the "bit=0" mode and no bank fill; shown
// again, the window's boxes say so.
TEST_F(ErrorSimForm, ClosingKeepsTheSwitchAndTheMaskInView) {
  namespace E = Controls::ErrorSim;
  ErrorSimWindow window;
  window.show();
  window.CH0[2]->click();
  window.Check1->click();
  window.Option1[2]->click();
  window.Check2->click();
  window.close();
  EXPECT_EQ(ErrorSim::ErrorSimOn, 1);
  EXPECT_EQ(ErrorSim::BitMask, 0x04);
  EXPECT_EQ(E::Option1, 0);
  EXPECT_FALSE(E::Check2);

  window.show();
  EXPECT_TRUE(window.CH0[2]->isChecked());
  EXPECT_FALSE(window.CH0[3]->isChecked());
  EXPECT_TRUE(window.Check1->isChecked());
  EXPECT_TRUE(window.Option1[0]->isChecked());
  EXPECT_FALSE(window.Check2->isChecked());
}
