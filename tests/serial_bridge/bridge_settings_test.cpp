// Where the bridge's "COM1:" is and how its line is set, from the environment or by default.
#include <gtest/gtest.h>

#include <cstdlib>

#include "serial_bridge/bridge_settings.h"

namespace {

TEST(BridgeSettings, TheEnvironmentChoosesThePortAndLineAndAnEmptyChoiceKeepsTheDefault) {
  ::unsetenv(bridge::kPortVariable);
  ::setenv(bridge::kSettingsVariable, "", 1);
  bridge::BridgeSettings settings = bridge::SettingsFromEnvironment();
  EXPECT_EQ(settings.port, "/dev/ttyS0");
  EXPECT_EQ(settings.settings, "115200,n,8,1");
  EXPECT_EQ(settings.block, "MMRS232");
  EXPECT_EQ(settings.emulator_caption, "KavriTVC");

  ::setenv(bridge::kPortVariable, "/dev/ttyUSB0", 1);
  ::setenv(bridge::kSettingsVariable, "9600,e,7,1", 1);
  settings = bridge::SettingsFromEnvironment();
  EXPECT_EQ(settings.port, "/dev/ttyUSB0");
  EXPECT_EQ(settings.settings, "9600,e,7,1");
  ::unsetenv(bridge::kPortVariable);
  ::unsetenv(bridge::kSettingsVariable);
}

}  // namespace
