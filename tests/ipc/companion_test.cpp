// Starting companions from the program's folder, and start-up's start of the serial bridge.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ipc/bridge_start.h"
#include "ipc/companion.h"
#include "ipc/player_start.h"
#include "ipc/presence.h"
#include "machine/machine_fixture.h"

using namespace tvc_test;

namespace {

class Companion : public MachineFixture {
 protected:
  // A companion that leaves a file named after itself beside it, then lingers for a moment.
  void WriteCompanion(const std::string& name, int linger_seconds = 0) {
    const auto path = folder_ / name;
    std::ofstream(path) << "#!/bin/sh\ntouch \"$0.ran\"\nsleep " << linger_seconds << "\n";
    ::chmod(path.c_str(), 0755);
  }

  bool Ran(const std::string& name) {
    const auto marker = folder_ / (name + ".ran");
    for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(marker);
  }
};

}  // namespace

TEST_F(Companion, StartsByItsPathInTheProgramFolder) {
  WriteCompanion("helper");
  const auto started = companion::Start("helper");
  EXPECT_TRUE(started.ok) << started.error;
  EXPECT_GT(started.pid, 0);
  EXPECT_TRUE(Ran("helper"));
}

TEST_F(Companion, MissingOrNotExecutableIsReported) {
  auto started = companion::Start("absent");
  EXPECT_FALSE(started.ok);
  EXPECT_NE(started.error.find((folder_ / "absent").string()), std::string::npos);

  std::ofstream(folder_ / "plain") << "not a program\n";
  started = companion::Start("plain");
  EXPECT_FALSE(started.ok);
  EXPECT_FALSE(started.error.empty());
}

TEST_F(Companion, DoesNotKeepItsStartersPresenceNames) {
  const std::string name = "test-" + std::to_string(::getpid()) + "-inherited";
  presence::Holder holder;
  ASSERT_TRUE(holder.Claim(presence::Kind::Window, name));
  WriteCompanion("lingering", 2);
  ASSERT_TRUE(companion::Start("lingering").ok);
  ASSERT_TRUE(Ran("lingering"));
  holder.Release();
  EXPECT_FALSE(presence::Exists(presence::Kind::Window, name));
}

// The one test that uses the bridge's own caption, so no other test races it.
TEST_F(Companion, SerialBridgeIsStartedOnceOrReported) {
  ASSERT_FALSE(presence::Exists(presence::Kind::Window, bridge_start::kBridgeCaption))
      << "a serial bridge is running on this machine";

  bridge_start::StartSerialBridge();   // no bridge beside the program
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "Not Found : Kavriserial.exe");
  EXPECT_EQ(messages_[0].title, "");   // the program's own title
  EXPECT_EQ(messages_[0].icon, hooks::MessageIcon::None);

  WriteCompanion("Kavriserial");
  {
    presence::Holder bridge_window;   // a bridge is already running
    ASSERT_TRUE(bridge_window.Claim(presence::Kind::Window, bridge_start::kBridgeCaption));
    bridge_start::StartSerialBridge();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Kavriserial.ran"));

  bridge_start::StartSerialBridge();
  EXPECT_TRUE(Ran("Kavriserial"));
  EXPECT_EQ(messages_.size(), 1u);
}

// The earlier build starts its sound player every time, without looking for a running one.
TEST_F(Companion, SoundPlayerIsStartedEveryTimeOrReported) {
  player_start::StartSoundPlayer();   // no player beside the program
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "Sonvel open error!");
  EXPECT_EQ(messages_[0].title, "");
  EXPECT_EQ(messages_[0].icon, hooks::MessageIcon::None);

  WriteCompanion("Sonvel", 2);
  player_start::StartSoundPlayer();
  ASSERT_TRUE(Ran("Sonvel"));
  std::filesystem::remove(folder_ / "Sonvel.ran");
  player_start::StartSoundPlayer();   // the first one still runs
  EXPECT_TRUE(Ran("Sonvel"));
  EXPECT_EQ(messages_.size(), 1u);
}
